#pragma once
#include <array>
#include <cstddef>

namespace engine {

// The last stage of the game's mix: it keeps the output's true peak (between the samples too, as a
// loudness meter reads it) under a ceiling, so that however many sounds pile up nothing clips, and leaves
// everything below it untouched. It looks a millisecond ahead: the gain eases down over that time before
// a peak that would cross the ceiling and comes back over a tenth of a second after it. The output is that
// much late. Works in place on interleaved float frames, allocates nothing, one thread at a time (the
// audio thread).
class PeakLimiter {
  public:
    static constexpr int MaxChannels = 2;
    // Half the span the gain eases down over, in samples; the output is late by twice this and the
    // interpolation's reach.
    static constexpr int Reach = 24;
    static constexpr int Taps = 16;  // of the interpolation that finds the peaks between the samples
    static constexpr int Delay = 2 * Reach + Taps / 2;

    PeakLimiter(int channels, int sampleRate, float ceilingDb, float releaseSeconds = 0.1f);

    // Scales the frames by gain (the master volume) and limits them.
    void Process(float* interleaved, std::size_t frames, float gain);
    // The gain the last frame went out with (1: untouched).
    float currentGain() const { return released; }
    int channels() const { return channelCount; }

    // The largest value between two samples a and b at a quarter, a half and three quarters of the way,
    // given the Taps samples around them (history[Taps/2 - 1] is a, history[Taps/2] is b): the
    // interpolation is a windowed sinc.
    static float PeakBetween(const float* history);

  private:
    static constexpr int Window = 2 * Reach + 1;
    static constexpr int Line = Delay + 1;

    int channelCount;
    float ceiling;
    float releaseStep;
    // The last Taps input samples of each channel (after the gain), oldest first, as a ring.
    std::array<std::array<float, Taps>, MaxChannels> history{};
    // The input waiting to go out, Line frames of each channel.
    std::array<std::array<float, Line>, MaxChannels> line{};
    int lineAt = 0;
    // The gain each of the last Window peaks asks for, and the lowest of them held for the Window after
    // (a ring of the held values and their sum, so the average is one addition and one subtraction).
    std::array<float, Window> need{};
    std::array<float, Window> held{};
    int windowAt = 0;
    double heldSum = Window;
    float released = 1;
};

}  // namespace engine
