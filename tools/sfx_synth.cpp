// Makes the game's sound effects and its two music loops as mono 16-bit WAV files, the same bytes on every
// run, from nothing but arithmetic:
//   sfx_synth <folder>     writes coin, fish, bomb, falling, skill, bgm_normal and bgm_result (.wav)
// Effects peak at -6 dBFS with short fades at both ends; the music peaks lower and wraps around its own
// end, so a looping player hears no seam (only its first 4 ms ease in from silence, under the downbeat).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr double sampleRate = 22050;
constexpr double pi = 3.14159265358979323846;
constexpr double harmonicLimit = 10000;  // partials above this are left out, so nothing folds back

using Buffer = std::vector<double>;
using Curve = std::function<double(double)>;  // a value over time in seconds

std::size_t Samples(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * sampleRate));
}
double Hz(int midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}
Curve Steady(double value) {
    return [value](double) { return value; };
}
double Smooth(double x) {  // 0..1 to 0..1 without a corner at either end
    x = std::clamp(x, 0.0, 1.0);
    return x * x * (3 - 2 * x);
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

// A one-pole low-pass whose cutoff may move every sample.
class LowPass {
  public:
    double Step(double x, double cutoffHz) {
        const double a = 1 - std::exp(-2 * pi * cutoffHz / sampleRate);
        y += a * (x - y);
        return y;
    }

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
double Envelope(double t, double length, double attack, double decay, double release) {
    double v = t < attack ? Smooth(t / attack) : (decay > 0 ? std::exp(-(t - attack) / decay) : 1.0);
    if (t > length - release) v *= Smooth((length - t) / release);
    return t < 0 || t > length ? 0 : v;
}

// One sine of a tone: a multiple of the pitch, its loudness and how fast it dies away (0: as the tone).
struct Partial {
    double ratio, gain, decay = 0;
};

// A tone whose pitch may glide, built from partials.
Buffer Tone(double seconds, const Curve& pitch, const std::vector<Partial>& partials, const Curve& envelope) {
    Buffer out(Samples(seconds));
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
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

// The odd harmonics of a triangle wave, soft and round.
std::vector<Partial> Triangle(int count) {
    std::vector<Partial> p;
    for (int k = 1, sign = 1; k <= 2 * count - 1; k += 2, sign = -sign)
        p.push_back({static_cast<double>(k), sign * 8 / (pi * pi) / (k * k)});
    return p;
}

// A struck bar: the upper partials die away faster than the fundamental.
Buffer Bell(int note, double seconds, double decay) {
    return Tone(seconds, Steady(Hz(note)),
                {{1, 1}, {2, 0.35, decay * 0.45}, {3, 0.12, decay * 0.3}, {4.02, 0.06, decay * 0.2}},
                [=](double t) { return Envelope(t, seconds, 0.003, decay, 0.05); });
}

// Adds src into dst from sample at; with wrap, what runs past the end comes in again at the start.
void Mix(Buffer& dst, const Buffer& src, std::size_t at, double gain, bool wrap = false) {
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
void Fade(Buffer& b, double in, double out) {
    const std::size_t n = b.size(), fin = Samples(in), fout = Samples(out);
    for (std::size_t i = 0; i < fin && i < n; ++i) b[i] *= Smooth(static_cast<double>(i) / fin);
    for (std::size_t i = 0; i < fout && i < n; ++i) b[n - 1 - i] *= Smooth(static_cast<double>(i) / fout);
}

double Peak(const Buffer& b) {
    double peak = 0;
    for (double v : b) peak = std::max(peak, std::abs(v));
    return peak;
}

void Normalize(Buffer& b, double peakDb) {
    const double peak = Peak(b);
    if (peak <= 0) return;
    const double gain = std::pow(10.0, peakDb / 20) / peak;
    for (double& v : b) v *= gain;
}

// Echoes of a loop that come round its end: y[n] = x[n - d] + feedback × y[n - d], all indices circular.
Buffer LoopEcho(const Buffer& x, double delaySeconds, double feedback) {
    const std::size_t n = x.size(), d = Samples(delaySeconds);
    Buffer y(n, 0.0);
    for (int pass = 0; pass < 3; ++pass)  // feedback^(n/d) is far below one bit after a pass
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t from = (i + n - d % n) % n;
            y[i] = x[from] + feedback * y[from];
        }
    return y;
}

// ---- effects ----

Buffer Coin() {
    Buffer out(Samples(0.5));
    auto chime = [](int note, double seconds, double decay) {
        return Tone(seconds, Steady(Hz(note)), {{1, 1}, {2, 0.3, 0.08}, {3, 0.3, 0.05}, {5, 0.12, 0.03}},
                    [=](double t) { return Envelope(t, seconds, 0.002, decay, 0.012); });
    };
    Mix(out, chime(83, 0.09, 0.3), 0, 0.8);               // B5
    Mix(out, chime(88, 0.425, 0.14), Samples(0.075), 1);  // E6, ringing out
    return out;
}

Buffer Fish() {
    Buffer out(Samples(0.9));
    const int notes[] = {84, 88, 91, 96, 100};  // C6 E6 G6 C7 E7
    for (int i = 0; i < 5; ++i) Mix(out, Bell(notes[i], 0.55, 0.16), Samples(0.05 * i), 0.8);
    Noise n(0xF15Bu);
    for (int i = 0; i < 16; ++i) {  // glints above the arpeggio
        const double at = n.Between(0.1, 0.7), hz = n.Between(3000, 7000);
        Mix(out,
            Tone(0.08, Steady(hz), {{1, 1}}, [](double t) { return Envelope(t, 0.08, 0.002, 0.02, 0.01); }),
            Samples(at), 0.18);
    }
    return out;
}

Buffer Bomb() {
    const double length = 1.2;
    Buffer out(Samples(length));
    Noise n(0xB0B5u);
    LowPass lp1, lp2;
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const double cutoff = 150 + 4500 * std::exp(-t / 0.12);
        const double white = n.Next();
        const double rumble =
            lp2.Step(lp1.Step(white, cutoff), cutoff) * Envelope(t, length, 0.001, 0.3, 0.2);
        const double crack = white * Envelope(t, 0.03, 0.0005, 0.008, 0.01);
        phase += 2 * pi * (40 + 90 * std::exp(-t / 0.06)) / sampleRate;
        const double thump = std::sin(phase) * Envelope(t, length, 0.002, 0.2, 0.2);
        out[i] = std::tanh(1.8 * (2.5 * rumble + 0.25 * crack + 0.9 * thump));
    }
    return out;
}

Buffer Falling() {
    const double length = 1.05;
    Buffer out = Tone(
        length,
        [=](double t) {
            return 1500 * std::pow(350.0 / 1500, t / length) * (1 + 0.015 * std::sin(2 * pi * 6 * t));
        },
        {{1, 1}, {2, 0.12}, {3, 0.04}}, [=](double t) { return Envelope(t, length, 0.03, 0, 0.2); });
    Noise n(0xFA11u);
    BandPass breath;
    for (std::size_t i = 0; i < out.size(); ++i) {  // the air through the whistle
        const double t = static_cast<double>(i) / sampleRate;
        const double centre = 1500 * std::pow(350.0 / 1500, t / length);
        out[i] += 0.35 * breath.Step(n.Next(), centre, 8) * Envelope(t, length, 0.03, 0, 0.2);
    }
    return out;
}

Buffer Skill() {
    const double length = 0.9;
    Buffer out(Samples(length));
    Noise n(0x5C111u);
    BandPass whoosh;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const double swell = t < 0.45 ? Smooth(t / 0.45) : 1 - Smooth((t - 0.45) / 0.3);
        out[i] = 0.9 * whoosh.Step(n.Next(), 300 * std::pow(12.0, std::min(t / 0.6, 1.0)), 1.5) * swell;
    }
    const Buffer riser = Tone(
        0.6, [](double t) { return 330 * std::pow(4.0, std::min(t / 0.5, 1.0)); },
        {{1, 1}, {1.007, 0.6}, {2, 0.25}},
        [](double t) { return Envelope(t, 0.6, 0.05, 0, 0.15) * (1 + 0.3 * std::sin(2 * pi * 18 * t)); });
    Mix(out, riser, 0, 0.35);
    const int sparkle[] = {96, 100, 103, 108};  // C7 E7 G7 C8
    for (int i = 0; i < 4; ++i) Mix(out, Bell(sparkle[i], 0.42, 0.14), Samples(0.45 + 0.03 * i), 0.45);
    return out;
}

// ---- music ----

// A loop being written: notes are placed by beat and wrap round the end.
struct Loop {
    double beatSeconds;
    Buffer bus;
    Loop(double bpm, int beats) : beatSeconds(60 / bpm), bus(Samples(beats * 60 / bpm), 0.0) {}
    void Add(double beat, const Buffer& sound, double gain) {
        Mix(bus, sound, Samples(beat * beatSeconds), gain, true);
    }
    double Beats(double beats) const { return beats * beatSeconds; }
};

struct Note {
    double beat, beats;
    int note;
};

struct Chord {
    int root;      // the bass note
    int tones[3];  // the triad in the middle register
};

Buffer Pluck(int note, double seconds, double decay) {
    return Tone(seconds, Steady(Hz(note)), Triangle(6),
                [=](double t) { return Envelope(t, seconds, 0.004, decay, 0.04); });
}

Buffer Kick() {
    return Tone(
        0.2, [](double t) { return 50 + 100 * std::exp(-t / 0.03); }, {{1, 1}},
        [](double t) { return Envelope(t, 0.2, 0.002, 0.07, 0.05); });
}

// A high hiss: noise above a few kilohertz (sleigh bells, a hat).
Buffer Hiss(double seconds, double decay, double aboveHz, std::uint32_t seed) {
    Buffer out(Samples(seconds));
    Noise n(seed);
    LowPass lp;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate, x = n.Next();
        out[i] = (x - lp.Step(x, aboveHz)) * Envelope(t, seconds, 0.001, decay, 0.01);
    }
    return out;
}

// Cheerful and light: C major at 120 beats a minute, eight bars of a music-box tune over a bouncing bass,
// plucked broken chords and sleigh bells.
Buffer NormalMusic() {
    const int bars = 8;
    Loop lead(120, bars * 4), arp(120, bars * 4), bass(120, bars * 4), drums(120, bars * 4);
    const Note tune[] = {
        {0, 1, 76},    {1, 1, 79},      {2, 1.5, 84}, {3.5, 0.5, 83},               // C
        {4, 1, 81},    {5, 1, 79},      {6, 2, 76},                                 // Am
        {8, 1, 77},    {9, 1, 81},      {10, 1, 84},  {11, 1, 81},                  // F
        {12, 1.5, 79}, {13.5, 0.5, 77}, {14, 1, 76},  {15, 1, 74},                  // G
        {16, 0.5, 76}, {16.5, 0.5, 79}, {17, 1, 84},  {18, 1, 86},    {19, 1, 88},  // C
        {20, 1, 84},   {21, 1, 81},     {22, 1, 76},  {23, 1, 81},                  // Am
        {24, 0.5, 77}, {24.5, 0.5, 81}, {25, 1, 84},  {26, 1, 83},    {27, 1, 81},  // F
        {28, 1.5, 79}, {29.5, 0.5, 74}, {30, 1, 71},  {31, 0.5, 74},                // G
    };
    for (const Note& n : tune) {
        const double seconds = lead.Beats(n.beats) + 0.45;
        lead.Add(n.beat, Bell(n.note, seconds, 0.32), 1);
        // a soft flute an octave down gives the bell a body
        lead.Add(n.beat,
                 Tone(lead.Beats(n.beats), Steady(Hz(n.note - 12)), Triangle(3),
                      [len = lead.Beats(n.beats)](double t) { return Envelope(t, len, 0.02, 0.6, 0.06); }),
                 0.25);
    }
    const Buffer echo = LoopEcho(lead.bus, lead.Beats(0.75), 0.3);
    Mix(lead.bus, echo, 0, 0.3, true);

    const Chord chords[] = {{48, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}}};
    const int broken[] = {0, 1, 2, 1, 3, 2, 1, 2};  // 3: the root an octave up
    for (int bar = 0; bar < bars; ++bar) {
        const Chord& c = chords[bar % 4];
        const double b0 = bar * 4.0;
        for (int e = 0; e < 8; ++e) {
            if (bar == bars - 1 && e == 7) continue;  // a breath before the loop comes round
            const int k = broken[e];
            arp.Add(b0 + e * 0.5, Pluck(k == 3 ? c.tones[0] + 12 : c.tones[k], arp.Beats(0.5) + 0.15, 0.12),
                    1);
        }
        const Note line[] = {{0, 1, c.root}, {1.5, 0.5, c.root}, {2, 1, c.root + 7}, {3, 1, c.root + 12}};
        for (const Note& n : line) {
            const double seconds = bass.Beats(n.beats) * 0.9;
            bass.Add(b0 + n.beat,
                     Tone(seconds, Steady(Hz(n.note)), Triangle(8),
                          [=](double t) { return Envelope(t, seconds, 0.005, 0.5, 0.05); }),
                     1);
        }
        for (int beat = 0; beat < 4; beat += 2) drums.Add(b0 + beat, Kick(), 0.9);
        for (int e = 0; e < 8; ++e)
            drums.Add(b0 + e * 0.5,
                      Hiss(0.09, e % 2 ? 0.035 : 0.02, 5000, 0x1CE0u + static_cast<std::uint32_t>(e)),
                      e % 2 ? 0.5 : 0.25);
    }
    Buffer out(lead.bus.size(), 0.0);
    Mix(out, lead.bus, 0, 0.55);
    Mix(out, arp.bus, 0, 0.22);
    Mix(out, bass.bus, 0, 0.45);
    Mix(out, drums.bus, 0, 0.35);
    return out;
}

// Gentle and a little wistful: A minor at 96 beats a minute, four bars of slow bells over soft held chords.
Buffer ResultMusic() {
    const int bars = 4;
    Loop lead(96, bars * 4), pad(96, bars * 4), bass(96, bars * 4);
    const Note tune[] = {
        {0, 1.5, 76},  {1.5, 0.5, 72},  {2, 2, 69},                  // Am
        {4, 1.5, 77},  {5.5, 0.5, 76},  {6, 2, 72},                  // F
        {8, 1, 79},    {9, 1, 76},      {10, 1, 74},   {11, 1, 72},  // C
        {12, 1.5, 74}, {13.5, 0.5, 71}, {14, 1.5, 67},               // G
    };
    for (const Note& n : tune) lead.Add(n.beat, Bell(n.note, lead.Beats(n.beats) + 0.6, 0.5), 1);
    const Buffer echo = LoopEcho(lead.bus, lead.Beats(1.5), 0.35);
    Mix(lead.bus, echo, 0, 0.35, true);

    const Chord chords[] = {{45, {57, 60, 64}}, {41, {57, 60, 65}}, {48, {55, 60, 64}}, {43, {55, 59, 62}}};
    for (int bar = 0; bar < bars; ++bar) {
        const Chord& c = chords[bar];
        const double seconds = pad.Beats(4) + 0.3;
        for (int tone : c.tones)
            pad.Add(bar * 4.0,
                    Tone(seconds, Steady(Hz(tone)), {{1, 1}, {1.004, 0.7}, {2, 0.15}},
                         [=](double t) { return Envelope(t, seconds, 0.5, 0, 0.9); }),
                    1);
        bass.Add(bar * 4.0,
                 Tone(seconds, Steady(Hz(c.root)), Triangle(4),
                      [=](double t) { return Envelope(t, seconds, 0.08, 2.5, 0.8); }),
                 1);
        for (int beat = 0; beat < 4; ++beat)  // quiet plucks on the beats
            pad.Add(bar * 4.0 + beat + 0.5, Pluck(c.tones[(beat + 1) % 3] + 12, 0.5, 0.15), 0.5);
    }
    Buffer out(lead.bus.size(), 0.0);
    Mix(out, lead.bus, 0, 0.55);
    Mix(out, pad.bus, 0, 0.12);
    Mix(out, bass.bus, 0, 0.4);
    return out;
}

// ---- files ----

void PutU16(std::string& out, unsigned v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
void PutU32(std::string& out, std::uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

// Writes 16-bit mono PCM; false when the file cannot be written.
bool WriteWav(const std::string& path, const Buffer& samples) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    const auto rate = static_cast<std::uint32_t>(sampleRate);
    std::string bytes = "RIFF";
    PutU32(bytes, 36 + dataBytes);
    bytes += "WAVEfmt ";
    PutU32(bytes, 16);
    PutU16(bytes, 1);  // PCM
    PutU16(bytes, 1);  // mono
    PutU32(bytes, rate);
    PutU32(bytes, rate * 2);
    PutU16(bytes, 2);
    PutU16(bytes, 16);
    bytes += "data";
    PutU32(bytes, dataBytes);
    for (double v : samples) {
        const long q = std::clamp(std::lround(v * 32767), -32767L, 32767L);
        PutU16(bytes, static_cast<unsigned>(q) & 0xFFFF);
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    return static_cast<bool>(file);
}

struct Sound {
    const char* name;
    Buffer (*make)();
    bool music;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sfx_synth <folder>   (writes the game's sounds there as .wav)\n");
        return 2;
    }
    const std::string folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "sfx_synth: cannot make the folder %s: %s\n", folder.c_str(),
                     ec.message().c_str());
        return 1;
    }
    const Sound sounds[] = {
        {"coin", Coin, false},
        {"fish", Fish, false},
        {"bomb", Bomb, false},
        {"falling", Falling, false},
        {"skill", Skill, false},
        {"bgm_normal", NormalMusic, true},
        {"bgm_result", ResultMusic, true},
    };
    for (const Sound& s : sounds) {
        Buffer b = s.make();
        // Music only eases in, for its first start from silence: its end runs on into its start.
        Fade(b, s.music ? 0.004 : 0.003, s.music ? 0 : 0.03);
        Normalize(b, s.music ? -10 : -6);
        const std::string path = (std::filesystem::path(folder) / (std::string(s.name) + ".wav")).string();
        if (!WriteWav(path, b)) {
            std::fprintf(stderr, "sfx_synth: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%-16s %6.2f s  peak %5.1f dBFS\n", (std::string(s.name) + ".wav").c_str(),
                    static_cast<double>(b.size()) / sampleRate, 20 * std::log10(Peak(b)));
    }
    return 0;
}
