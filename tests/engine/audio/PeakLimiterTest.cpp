// The mix's last stage: what stays under the ceiling goes out as it came in (a little late), what would
// cross it comes out at the ceiling, between the samples too, and the gain comes back after.
#include "engine/audio/PeakLimiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using engine::PeakLimiter;

namespace {
constexpr int Rate = 48000;
constexpr double Pi = 3.14159265358979323846;

// Interleaved stereo: a sine of that frequency and peak in both channels, the right one a little behind.
std::vector<float> Sine(double hz, double peak, double seconds) {
    const auto frames = static_cast<size_t>(seconds * Rate);
    std::vector<float> out(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        out[2 * i] = static_cast<float>(peak * std::sin(2 * Pi * hz * i / Rate));
        out[2 * i + 1] = static_cast<float>(peak * std::sin(2 * Pi * hz * i / Rate - 0.3));
    }
    return out;
}

// The true peak as a meter reads it: every channel upsampled eight times through a long windowed sinc.
double TruePeak(const std::vector<float>& frames, int channels) {
    const size_t n = frames.size() / static_cast<size_t>(channels);
    constexpr int half = 32;
    double peak = 0;
    for (int c = 0; c < channels; ++c)
        for (size_t i = half; i + half < n; ++i)
            for (int k = 0; k < 8; ++k) {
                const double f = k / 8.0;
                double v = 0;
                for (int t = -half + 1; t <= half; ++t) {
                    const double u = f - t;
                    const double w =
                        u == 0 ? 1 : std::sin(Pi * u) / (Pi * u) * (0.5 + 0.5 * std::cos(Pi * u / half));
                    v += w * frames[(i + static_cast<size_t>(t)) * static_cast<size_t>(channels) +
                                    static_cast<size_t>(c)];
                }
                peak = std::max(peak, std::abs(v));
            }
    return peak;
}

double Db(double v) {
    return 20 * std::log10(v);
}
}  // namespace

TEST(PeakLimiter, BelowTheCeilingTheSoundGoesOutUntouchedOnlyLater) {
    std::vector<float> in = Sine(997, 0.5, 0.2), out = in;
    PeakLimiter limiter(2, Rate, -1.5f);
    limiter.Process(out.data(), out.size() / 2, 1);
    for (size_t i = 0; i + 2 * PeakLimiter::Delay < out.size(); ++i)
        ASSERT_EQ(out[i + 2 * PeakLimiter::Delay], in[i]) << i;
    EXPECT_EQ(limiter.currentGain(), 1);
}

// Loud sines, low and near the top of the range (where samples miss the peaks between them most), a
// burst that starts from silence and a pile of them: the true peak out stays at the ceiling.
TEST(PeakLimiter, WhatWouldCrossTheCeilingComesOutAtItBetweenTheSamplesToo) {
    struct Case {
        double hz, peak;
    };
    for (const Case& c :
         {Case{997, 2.0}, Case{6000, 1.5}, Case{11025, 1.2}, Case{17000, 1.0}, Case{80, 4.0}}) {
        SCOPED_TRACE(c.hz);
        std::vector<float> signal(Rate / 20 * 2, 0.0f);  // silence, then the sine
        const std::vector<float> sine = Sine(c.hz, c.peak, 0.1);
        signal.insert(signal.end(), sine.begin(), sine.end());
        PeakLimiter limiter(2, Rate, -1.5f);
        // In blocks of a device's size, as the audio thread hands them over.
        for (size_t at = 0; at < signal.size(); at += 2 * 512)
            limiter.Process(signal.data() + at, std::min<size_t>(512, (signal.size() - at) / 2), 1);
        EXPECT_LE(Db(TruePeak(signal, 2)), -1.3);
        EXPECT_GT(Db(TruePeak(signal, 2)), -2.5);  // limited, not crushed
    }
}

TEST(PeakLimiter, TheGainComesBackAfterAPeakAndZeroSilences) {
    std::vector<float> signal = Sine(440, 2.0, 0.05);
    const std::vector<float> quiet = Sine(440, 0.25, 1.0);
    signal.insert(signal.end(), quiet.begin(), quiet.end());
    PeakLimiter limiter(2, Rate, -1.5f, 0.1f);
    limiter.Process(signal.data(), Rate / 20, 1);
    EXPECT_LT(limiter.currentGain(), 0.5f);
    limiter.Process(signal.data() + Rate / 10, Rate, 1);
    EXPECT_GT(limiter.currentGain(), 0.99f);  // ten release times on

    std::vector<float> muted = Sine(440, 0.5, 0.1);
    PeakLimiter mono(1, Rate, -1.5f);
    mono.Process(muted.data(), muted.size(), 0);
    EXPECT_TRUE(std::all_of(muted.begin(), muted.end(), [](float v) { return v == 0; }));
}
