// The synthesizer's building blocks: sample buffers, deterministic noise, simple filters, envelopes,
// additive tones and mixing. Everything is plain arithmetic on doubles, so every run makes the same bytes.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace sfx {

constexpr double sampleRate = 48000;  // what the game mixes at
constexpr double pi = 3.14159265358979323846;
constexpr double harmonicLimit = 16000;  // partials above this are left out, so nothing folds back

using Buffer = std::vector<double>;
// The music is stereo: two channels of the same length.
struct Stereo {
    Buffer left, right;
    std::size_t size() const { return left.size(); }
};
using Curve = std::function<double(double)>;  // a value over time in seconds

inline std::size_t Samples(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * sampleRate));
}
inline double Seconds(std::size_t samples) {
    return static_cast<double>(samples) / sampleRate;
}
inline double Hz(int midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}
inline Curve Steady(double value) {
    return [value](double) { return value; };
}
inline double Smooth(double x) {  // 0..1 to 0..1 without a corner at either end
    x = std::clamp(x, 0.0, 1.0);
    return x * x * (3 - 2 * x);
}
inline double Db(double gain) {
    return gain > 0 ? 20 * std::log10(gain) : -200;
}
inline double Gain(double db) {
    return std::pow(10.0, db / 20);
}

// The same numbers on every run and every machine: a 32-bit xorshift, -1..1.
class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state(seed) {}
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state / 2147483648.0 - 1.0;
    }
    double Between(double lo, double hi) { return lo + (Next() + 1) / 2 * (hi - lo); }

  private:
    std::uint32_t state;
};

// A one-pole low-pass whose cutoff may move every sample; High gives what it leaves out.
class OnePole {
  public:
    double Low(double x, double cutoffHz) {
        const double a = 1 - std::exp(-2 * pi * cutoffHz / sampleRate);
        y += a * (x - y);
        return y;
    }
    double High(double x, double cutoffHz) { return x - Low(x, cutoffHz); }

  private:
    double y = 0;
};

// A state-variable band-pass; its centre stays below a sixth of the sample rate, where it is stable.
class BandPass {
  public:
    double Step(double x, double centreHz, double q) {
        const double f = 2 * std::sin(pi * std::min(centreHz, sampleRate / 6) / sampleRate);
        low += f * band;
        const double high = x - low - band / q;
        band += f * high;
        return band;
    }

  private:
    double low = 0, band = 0;
};

// Rises smoothly over attack, then falls with the time constant decay (0: holds), and closes smoothly over
// release before length.
inline double Envelope(double t, double length, double attack, double decay, double release) {
    if (t < 0 || t > length) return 0;
    double v = t < attack ? Smooth(t / attack) : (decay > 0 ? std::exp(-(t - attack) / decay) : 1.0);
    if (t > length - release) v *= Smooth((length - t) / release);
    return v;
}

// One sine of a tone: a multiple of the pitch, its loudness and how fast it dies away (0: as the tone).
struct Partial {
    double ratio, gain, decay = 0;
};

// A tone whose pitch may glide, built from partials; a partial is silent while it would sit above the
// harmonic limit, so even a glide never aliases.
inline Buffer Tone(double seconds, const Curve& pitch, const std::vector<Partial>& partials,
                   const Curve& envelope) {
    Buffer out(Samples(seconds));
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i);
        const double f = pitch(t);
        double v = 0;
        for (const Partial& p : partials)
            if (f * p.ratio < harmonicLimit)
                v += p.gain * (p.decay > 0 ? std::exp(-t / p.decay) : 1.0) * std::sin(phase * p.ratio);
        out[i] = v * envelope(t);
        phase +=
            2 * pi * f / sampleRate;  // kept whole: a wrap would jump the partials that are no whole multiple
    }
    return out;
}

// Adds src into dst from sample at; with wrap, what runs past the end comes in again at the start.
inline void Mix(Buffer& dst, const Buffer& src, std::size_t at, double gain, bool wrap = false) {
    for (std::size_t i = 0; i < src.size(); ++i) {
        std::size_t j = at + i;
        if (j >= dst.size()) {
            if (!wrap) return;
            j %= dst.size();
        }
        dst[j] += gain * src[i];
    }
}

// Smooth fades at both ends of an effect.
inline void Fade(Buffer& b, double in, double out) {
    const std::size_t n = b.size(), fin = Samples(in), fout = Samples(out);
    for (std::size_t i = 0; i < fin && i < n; ++i) b[i] *= Smooth(static_cast<double>(i) / fin);
    for (std::size_t i = 0; i < fout && i < n; ++i) b[n - 1 - i] *= Smooth(static_cast<double>(i) / fout);
}

inline double Peak(const Buffer& b) {
    double peak = 0;
    for (double v : b) peak = std::max(peak, std::abs(v));
    return peak;
}

inline void Scale(Buffer& b, double gain) {
    for (double& v : b) v *= gain;
}

inline void Normalize(Buffer& b, double peakDb) {
    const double peak = Peak(b);
    if (peak > 0) Scale(b, Gain(peakDb) / peak);
}

// Takes out the steady offset a noise filter can leave behind (a one-pole high-pass at cutoffHz).
inline void RemoveDc(Buffer& b, double cutoffHz) {
    OnePole lp;
    for (double& v : b) v = lp.High(v, cutoffHz);
}

// Brings a loop's few loudest moments down by reduceDb so the whole can be set louder under the same peak,
// both channels alike. The gain dips ahead of each peak (it sees 8 ms ahead and eases down over that time)
// and comes back over about 80 ms, so it never bends a waveform within one cycle; everything runs round
// the loop's end.
inline void LimitLoop(Stereo& loop, double reduceDb) {
    const std::size_t n = loop.size(), ahead = Samples(0.008);
    auto level = [&loop](std::size_t i) { return std::max(std::abs(loop.left[i]), std::abs(loop.right[i])); };
    double top = 0;
    for (std::size_t i = 0; i < n; ++i) top = std::max(top, level(i));
    const double ceiling = top * Gain(-reduceDb);
    auto at = [n](std::size_t i, std::ptrdiff_t d) {
        return static_cast<std::size_t>((static_cast<std::ptrdiff_t>(i + n) + d) %
                                        static_cast<std::ptrdiff_t>(n));
    };
    Buffer need(n), held(n), gain(n);
    for (std::size_t i = 0; i < n; ++i) need[i] = std::min(1.0, ceiling / std::max(level(i), 1e-12));
    const auto a = static_cast<std::ptrdiff_t>(ahead), span = 2 * a + 1;
    // The lowest need around each sample (a running minimum over the span, round the seam)...
    std::vector<std::ptrdiff_t> lows;  // positions of rising needs, the lowest first
    std::size_t first = 0;
    for (std::ptrdiff_t j = -2 * a; j < static_cast<std::ptrdiff_t>(n); ++j) {
        const std::ptrdiff_t in = j + a;  // the span of the sample j runs from j - a to j + a
        while (lows.size() > first && need[at(0, lows.back())] >= need[at(0, in)]) lows.pop_back();
        lows.push_back(in);
        while (lows[first] < in - span + 1) ++first;
        if (j >= 0) held[static_cast<std::size_t>(j)] = need[at(0, lows[first])];
    }
    // ...averaged over the same span: never above the need at the sample.
    double sum = 0;
    for (std::ptrdiff_t d = -a; d <= a; ++d) sum += held[at(0, d)];
    for (std::size_t i = 0; i < n; ++i) {
        gain[i] = sum / static_cast<double>(span);
        sum += held[at(i, a + 1)] - held[at(i, -a)];
    }
    const double recover = 1 - std::exp(-1 / (0.08 * sampleRate));
    double g = 1;
    for (int pass = 0; pass < 2; ++pass)  // the second pass carries the recovery round the seam
        for (std::size_t i = 0; i < n; ++i) {
            g = std::min(gain[i], g + (1 - g) * recover);
            if (pass == 1) {
                loop.left[i] *= g;
                loop.right[i] *= g;
            }
        }
}

// Echoes of a loop that come round its end: y[n] = x[n - d] + feedback × y[n - d], all indices circular.
inline Buffer LoopEcho(const Buffer& x, double delaySeconds, double feedback) {
    const std::size_t n = x.size(), d = Samples(delaySeconds);
    Buffer y(n, 0.0);
    for (int pass = 0; pass < 3; ++pass)  // feedback^(n/d) is far below one bit after a pass
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t from = (i + n - d % n) % n;
            y[i] = x[from] + feedback * y[from];
        }
    return y;
}

}  // namespace sfx
