// The band that plays the music: each function renders one note (or one drum hit) from its start.
#pragma once

#include "Dsp.h"

namespace sfx {

// The odd harmonics of a triangle wave, soft and round; with decay, the upper ones die away first, as a
// plucked string's do.
inline std::vector<Partial> Triangle(int count, double decay = 0) {
    std::vector<Partial> p;
    for (int k = 1, sign = 1; k <= 2 * count - 1; k += 2, sign = -sign)
        p.push_back({static_cast<double>(k), sign * 8 / (pi * pi) / (k * k), decay > 0 ? decay / k : 0});
    return p;
}

// A struck bar (a music box, a glockenspiel): the upper partials die away faster than the fundamental.
inline Buffer Bell(int note, double seconds, double decay) {
    return Tone(seconds, Steady(Hz(note)),
                {{1, 1}, {2, 0.35, decay * 0.45}, {3, 0.12, decay * 0.3}, {4.02, 0.06, decay * 0.2}},
                [=](double t) { return Envelope(t, seconds, 0.003, decay, 0.05); });
}

// A plucked string for the broken chords.
inline Buffer Pluck(int note, double seconds, double decay) {
    return Tone(seconds, Steady(Hz(note)), Triangle(6, decay * 1.5),
                [=](double t) { return Envelope(t, seconds, 0.004, decay, 0.04); });
}

// A soft flute under the bells: held for the note, with a slow vibrato that sets in late.
inline Buffer Flute(int note, double seconds) {
    const double hz = Hz(note);
    return Tone(
        seconds, [=](double t) { return hz * (1 + 0.004 * Smooth(t / 0.3) * std::sin(2 * pi * 5 * t)); },
        Triangle(3), [=](double t) { return Envelope(t, seconds, 0.025, 0.8, 0.06); });
}

// A round plucked bass with enough upper partials to be heard on a phone or laptop speaker.
inline Buffer Bass(int note, double seconds, double decay) {
    return Tone(seconds, Steady(Hz(note)),
                {{1, 1},
                 {2, 0.45, decay * 0.6},
                 {3, 0.25, decay * 0.4},
                 {4, 0.12, decay * 0.3},
                 {5, 0.06, decay * 0.2}},
                [=](double t) { return Envelope(t, seconds, 0.005, decay, 0.04); });
}

// A warm held chord tone: two slightly detuned sines that beat slowly, swelling in and out.
inline Buffer Pad(int note, double seconds, double attack, double release) {
    return Tone(seconds, Steady(Hz(note)), {{1, 1}, {1.0035, 0.7}, {2, 0.12}},
                [=](double t) { return Envelope(t, seconds, attack, 0, release); });
}

inline Buffer Kick() {
    return Tone(
        0.2, [](double t) { return 52 + 110 * std::exp(-t / 0.03); }, {{1, 1}, {2, 0.25, 0.015}},
        [](double t) { return Envelope(t, 0.2, 0.002, 0.07, 0.05); });
}

// A light snare: a band of noise with a short drum-skin tone under it.
inline Buffer Snare(std::uint32_t seed) {
    const double length = 0.16;
    Buffer out = Tone(
        length, [](double t) { return 185 + 40 * std::exp(-t / 0.01); }, {{1, 1}},
        [=](double t) { return Envelope(t, length, 0.001, 0.03, 0.03); });
    Scale(out, 0.5);
    Noise n(seed);
    BandPass band;
    OnePole wires;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i), x = n.Next();
        out[i] += (1.2 * band.Step(x, 1900, 0.8) + 0.35 * wires.High(x, 4000)) *
                  Envelope(t, length, 0.001, 0.055, 0.03);
    }
    return out;
}

// A high hiss: noise above a few kilohertz (a hat, a shaker).
inline Buffer Hiss(double seconds, double decay, double aboveHz, std::uint32_t seed) {
    Buffer out(Samples(seconds));
    Noise n(seed);
    OnePole lp;
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = lp.High(n.Next(), aboveHz) * Envelope(Seconds(i), seconds, 0.001, decay, 0.01);
    return out;
}

}  // namespace sfx
