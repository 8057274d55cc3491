#include "engine/audio/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr double Pi = 3.14159265358979323846;

// The interpolation's weights for the three points between two samples, by tap.
struct Weights {
    std::array<std::array<float, PeakLimiter::Taps>, 3> at{};
    Weights() {
        constexpr int half = PeakLimiter::Taps / 2;
        for (int k = 0; k < 3; ++k) {
            const double f = (k + 1) / 4.0;
            for (int t = 0; t < PeakLimiter::Taps; ++t) {
                const double u = f - (t - (half - 1));  // from the tap to the point
                const double sinc = std::sin(Pi * u) / (Pi * u);
                const double hann = 0.5 * (1 + std::cos(Pi * u / half));
                at[static_cast<size_t>(k)][static_cast<size_t>(t)] = static_cast<float>(sinc * hann);
            }
        }
    }
};
const Weights weights;
}  // namespace

PeakLimiter::PeakLimiter(int channels, int sampleRate, float ceilingDb, float releaseSeconds)
    : channelCount(std::clamp(channels, 1, MaxChannels)),
      ceiling(std::pow(10.0f, ceilingDb / 20)),
      releaseStep(1 - std::exp(-1.0f / (std::max(releaseSeconds, 0.001f) * static_cast<float>(sampleRate)))) {
    need.fill(1);
    held.fill(1);
}

float PeakLimiter::PeakBetween(const float* history) {
    float peak = 0;
    for (const auto& w : weights.at) {
        float v = 0;
        for (int t = 0; t < Taps; ++t) v += w[static_cast<size_t>(t)] * history[t];
        peak = std::max(peak, std::abs(v));
    }
    return peak;
}

void PeakLimiter::Process(float* interleaved, std::size_t frames, float gain) {
    const auto channels = static_cast<size_t>(channelCount);
    for (std::size_t f = 0; f < frames; ++f) {
        float* frame = interleaved + f * channels;
        // The peak of the sample half the interpolation's reach back, and of what lies after it.
        float peak = 0;
        for (size_t c = 0; c < channels; ++c) {
            auto& h = history[c];
            std::copy(h.begin() + 1, h.end(), h.begin());
            h.back() = frame[c] * gain;
            peak = std::max({peak, std::abs(h[Taps / 2 - 1]), PeakBetween(h.data())});
        }
        const float asked = peak > ceiling ? ceiling / peak : 1.0f;
        // The lowest gain asked for in the window, averaged over the window once more: the gain eases down
        // ahead of a peak and is at or under what it asks for when that peak goes out.
        need[static_cast<size_t>(windowAt)] = asked;
        const float lowest = *std::min_element(need.begin(), need.end());
        heldSum += lowest - held[static_cast<size_t>(windowAt)];
        held[static_cast<size_t>(windowAt)] = lowest;
        windowAt = (windowAt + 1) % Window;
        const float eased = static_cast<float>(heldSum / Window);
        released = std::min(eased, released + (1 - released) * releaseStep);

        // In goes this sample, out the one from Delay frames ago: the one the gain is now eased for.
        const int out = (lineAt + 1) % Line;
        for (size_t c = 0; c < channels; ++c) {
            line[c][static_cast<size_t>(lineAt)] = frame[c] * gain;
            frame[c] = line[c][static_cast<size_t>(out)] * released;
        }
        lineAt = out;
    }
}

}  // namespace engine
