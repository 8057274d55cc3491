// Measures what matters for a game's mix: how loud each sound is, how clean a loop's seam is, and how
// much headroom is left when the music and a busy moment of effects sound together.
#pragma once

#include <cstdio>
#include <initializer_list>

#include "Dsp.h"

namespace sfx {

inline double Rms(const Buffer& b, std::size_t from, std::size_t count) {
    double sum = 0;
    const std::size_t to = std::min(b.size(), from + count);
    for (std::size_t i = from; i < to; ++i) sum += b[i] * b[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
}

// A second-order filter section (direct form I).
class Biquad {
  public:
    Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
        : b0(b0 / a0), b1(b1 / a0), b2(b2 / a0), a1(a1 / a0), a2(a2 / a0) {}
    double Step(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }

  private:
    double b0, b1, b2, a1, a2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

// The sound weighted as the broadcast loudness meters weigh it (a gentle lift of the upper range where the
// ear is keen, and a cut of the deep bass it hardly hears), so that a high chime and a low thump compare
// as they sound.
inline Buffer Weighted(const Buffer& b) {
    const double shelfA = std::pow(10.0, 3.999843853973347 / 40),
                 w1 = 2 * pi * 1681.974450955533 / sampleRate;
    const double alpha1 = std::sin(w1) / (2 * 0.7071752369554196), c1 = std::cos(w1),
                 r = 2 * std::sqrt(shelfA) * alpha1;
    Biquad shelf(shelfA * ((shelfA + 1) + (shelfA - 1) * c1 + r),
                 -2 * shelfA * ((shelfA - 1) + (shelfA + 1) * c1),
                 shelfA * ((shelfA + 1) + (shelfA - 1) * c1 - r), (shelfA + 1) - (shelfA - 1) * c1 + r,
                 2 * ((shelfA - 1) - (shelfA + 1) * c1), (shelfA + 1) - (shelfA - 1) * c1 - r);
    const double w2 = 2 * pi * 38.13547087602444 / sampleRate, c2 = std::cos(w2);
    const double alpha2 = std::sin(w2) / (2 * 0.5003270373238773);
    Biquad highPass((1 + c2) / 2, -(1 + c2), (1 + c2) / 2, 1 + alpha2, -2 * c2, 1 - alpha2);
    Buffer out(b.size());
    for (std::size_t i = 0; i < b.size(); ++i) out[i] = highPass.Step(shelf.Step(b[i]));
    return out;
}

// Loudness in LUFS of a stretch of weighted sound on one channel.
inline double Loudness(const Buffer& weighted, std::size_t from, std::size_t count) {
    const double rms = Rms(weighted, from, count);
    return rms > 0 ? -0.691 + 20 * std::log10(rms) : -200;
}

// A mono effect is played on both channels of the game's stereo output: to a meter that is 3 LU louder
// than the one channel alone.
constexpr double BothChannels = 3.0103;

// The loudest 400 ms of an effect as a loudness meter's momentary reading shows it on the game's output.
inline double MomentaryMax(const Buffer& b) {
    const Buffer w = Weighted(b);
    const std::size_t window = Samples(0.4);
    double best = -200;
    for (std::size_t at = 0;; at += Samples(0.05)) {
        best = std::max(best, Loudness(w, at, window));
        if (at + window >= w.size()) break;
    }
    return best + BothChannels;
}

// Integrated loudness of a stereo piece as the broadcast meters give it (EBU R128): 400 ms blocks every
// 100 ms, those under -70 LUFS and then those 10 LU under the mean of the rest left out.
inline double IntegratedLoudness(const Stereo& s) {
    const Buffer l = Weighted(s.left), r = Weighted(s.right);
    const std::size_t window = Samples(0.4), step = Samples(0.1);
    std::vector<double> power;  // mean square of each block, both channels added
    for (std::size_t at = 0; at + window <= l.size(); at += step) {
        double sum = 0;
        for (std::size_t i = at; i < at + window; ++i) sum += l[i] * l[i] + r[i] * r[i];
        power.push_back(sum / static_cast<double>(window));
    }
    auto lufs = [](double p) { return p > 0 ? -0.691 + 10 * std::log10(p) : -200; };
    auto meanAbove = [&](double gate) {
        double sum = 0;
        int n = 0;
        for (double p : power)
            if (lufs(p) > gate) {
                sum += p;
                ++n;
            }
        return n ? sum / n : 0.0;
    };
    const double relative = lufs(meanAbove(-70)) - 10;
    return lufs(meanAbove(std::max(-70.0, relative)));
}

// The highest value between the samples too, as a true-peak meter reads it (four times oversampled).
inline double TruePeak(const Buffer& b) {
    constexpr int half = 24;
    double peak = Peak(b);
    for (std::size_t i = 0; i + 1 < b.size(); ++i)
        for (int k = 1; k < 4; ++k) {
            const double f = k / 4.0;
            double v = 0;
            for (int t = -half + 1; t <= half; ++t) {
                const auto j = static_cast<std::ptrdiff_t>(i) + t;
                if (j < 0 || j >= static_cast<std::ptrdiff_t>(b.size())) continue;
                const double u = f - t;
                v += b[static_cast<std::size_t>(j)] * std::sin(pi * u) / (pi * u) *
                     (0.5 + 0.5 * std::cos(pi * u / half));
            }
            peak = std::max(peak, std::abs(v));
        }
    return peak;
}

// How far apart two neighbouring samples are at the loop's seam, against how far they are apart in the
// loop's busiest moments (the 99th percentile of all neighbouring steps).
struct Seam {
    double jump, usualStep;
};
inline Seam SeamOf(const Buffer& loop) {
    std::vector<double> steps;
    for (std::size_t i = 1; i < loop.size(); ++i) steps.push_back(std::abs(loop[i] - loop[i - 1]));
    std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100),
                     steps.end());
    return {std::abs(loop.front() - loop.back()), steps[steps.size() * 99 / 100]};
}

// A busy moment of a round: three coins caught 50 ms apart with a bomb between the first two.
inline Buffer BusyMoment(const Buffer& coin, const Buffer& bomb) {
    Buffer out(std::max(coin.size() + Samples(0.1), bomb.size() + Samples(0.025)), 0.0);
    for (double at : {0.0, 0.05, 0.1}) Mix(out, coin, Samples(at), 1);
    Mix(out, bomb, Samples(0.025), 1);
    return out;
}

// The loudest sample of the busy moment over the music, wherever in the loop the moment falls (tried every
// 5 ms), on either channel: where it would reach full scale the game's limiter takes it down.
inline double WorstMix(const Stereo& music, const Buffer& moment) {
    double worst = 0;
    for (std::size_t at = 0; at < music.size(); at += Samples(0.005))
        for (std::size_t i = 0; i < moment.size(); ++i) {
            const std::size_t j = (at + i) % music.size();
            worst =
                std::max({worst, std::abs(moment[i] + music.left[j]), std::abs(moment[i] + music.right[j])});
        }
    return worst;
}

// The effects of a round as they come on average, over a minute of the music, for its loudness: each
// effect at its rate a second, at times the same on every run.
struct Stream {
    const Buffer* effect;
    double perSecond;
};
inline Stereo SimulatedRound(const Stereo& music, std::initializer_list<Stream> effects, double seconds) {
    Stereo out{Buffer(Samples(seconds), 0.0), Buffer(Samples(seconds), 0.0)};
    for (std::size_t i = 0; i < out.size(); ++i) {
        out.left[i] = music.left[i % music.size()];
        out.right[i] = music.right[i % music.size()];
    }
    Noise n(0x50C4u);
    for (const Stream& e : effects)
        for (double t = n.Between(0, 1 / e.perSecond); t < seconds; t += n.Between(0.3, 1.7) / e.perSecond) {
            Mix(out.left, *e.effect, Samples(t), 1);
            Mix(out.right, *e.effect, Samples(t), 1);
        }
    return out;
}

}  // namespace sfx
