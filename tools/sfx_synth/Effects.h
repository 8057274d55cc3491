// The game's sound effects: the five of a round's events, the tile's warning and the grade's rise, and the
// screens' own (a button's click, the reward, a new best). Each is short, starts on its first few
// milliseconds (a catch must be heard at once) and leaves room for the others: coins often overlap one
// another and the music.
#pragma once

#include "Dsp.h"
#include "Instruments.h"

namespace sfx {

// A coin or a rainbow coin: a bright two-note chime, F#6 then B6, over in a third of a second; it rings
// above the music's tune, so it is heard over it without being loud.
inline Buffer Coin() {
    Buffer out(Samples(0.34));
    auto chime = [](int note, double seconds, double decay) {
        return Tone(seconds, Steady(Hz(note)), {{1, 1}, {2, 0.3, 0.05}, {3, 0.15, 0.03}, {4, 0.06, 0.02}},
                    [=](double t) { return Envelope(t, seconds, 0.0015, decay, 0.02); });
    };
    Mix(out, chime(90, 0.08, 0.2), 0, 0.75);               // F#6, cut short by the next note
    Mix(out, chime(95, 0.275, 0.085), Samples(0.065), 1);  // B6, ringing out
    return out;
}

// A fish: a bubbly bloop as it is caught, then a quick rising sparkle, C6 E6 G6 C7.
inline Buffer Fish() {
    Buffer out(Samples(0.62));
    Mix(out,
        Tone(
            0.09, [](double t) { return 380 * std::pow(2.6, t / 0.09); }, {{1, 1}, {2, 0.15}},
            [](double t) { return Envelope(t, 0.09, 0.004, 0, 0.04); }),
        0, 0.7);
    const int notes[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i) Mix(out, Bell(notes[i], 0.42, 0.11), Samples(0.06 + 0.045 * i), 0.75);
    Noise n(0xF15Bu);
    for (int i = 0; i < 8; ++i) {  // glints above the arpeggio
        const double at = n.Between(0.14, 0.45), hz = n.Between(3500, 7000);
        Mix(out,
            Tone(0.07, Steady(hz), {{1, 1}}, [](double t) { return Envelope(t, 0.07, 0.002, 0.018, 0.01); }),
            Samples(at), 0.16);
    }
    return out;
}

// A bomb (also one that bursts on the shield): a crack, a falling noise burst and a low thump.
inline Buffer Bomb() {
    const double length = 0.85;
    Buffer out(Samples(length));
    Noise n(0xB0B5u);
    OnePole lp1, lp2;
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i);
        const double cutoff = 150 + 4500 * std::exp(-t / 0.1);
        const double white = n.Next();
        const double rumble = lp2.Low(lp1.Low(white, cutoff), cutoff) * Envelope(t, length, 0.001, 0.22, 0.2);
        const double crack = white * Envelope(t, 0.025, 0.0005, 0.007, 0.01);
        phase += 2 * pi * (45 + 95 * std::exp(-t / 0.05)) / sampleRate;
        const double thump = std::sin(phase) * Envelope(t, length, 0.002, 0.16, 0.2);
        out[i] = std::tanh(1.6 * (2.5 * rumble + 0.25 * crack + 0.9 * thump));
    }
    RemoveDc(out, 25);
    return out;
}

// The penguin falls off the ice: a descending slide whistle with the air through it.
inline Buffer Falling() {
    const double length = 1.0;
    auto pitch = [=](double t) { return 1500 * std::pow(350.0 / 1500, t / length); };
    Buffer out = Tone(
        length, [=](double t) { return pitch(t) * (1 + 0.015 * std::sin(2 * pi * 6 * t)); },
        {{1, 1}, {2, 0.12}, {3, 0.04}}, [=](double t) { return Envelope(t, length, 0.02, 0, 0.2); });
    Noise n(0xFA11u);
    BandPass breath;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i);
        out[i] += 0.35 * breath.Step(n.Next(), pitch(t), 8) * Envelope(t, length, 0.02, 0, 0.2);
    }
    return out;
}

// A skill bought: a rising whoosh and tone that end in a sparkle, C7 E7 G7 C8.
inline Buffer Skill() {
    const double length = 0.72;
    Buffer out(Samples(length));
    Noise n(0x5C111u);
    BandPass whoosh;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i);
        const double swell = t < 0.34 ? Smooth(t / 0.34) : 1 - Smooth((t - 0.34) / 0.25);
        out[i] = 0.9 * whoosh.Step(n.Next(), 300 * std::pow(12.0, std::min(t / 0.45, 1.0)), 1.5) * swell;
    }
    const Buffer riser = Tone(
        0.45, [](double t) { return 330 * std::pow(4.0, std::min(t / 0.38, 1.0)); },
        {{1, 1}, {1.007, 0.6}, {2, 0.25}},
        [](double t) { return Envelope(t, 0.45, 0.03, 0, 0.12) * (1 + 0.3 * std::sin(2 * pi * 18 * t)); });
    Mix(out, riser, 0, 0.35);
    const int sparkle[] = {96, 100, 103, 108};
    for (int i = 0; i < 4; ++i) Mix(out, Bell(sparkle[i], 0.36, 0.11), Samples(0.34 + 0.028 * i), 0.45);
    return out;
}

// A button pressed: a small round tap, glassy on top, with a little body under it; 60 ms.
inline Buffer Click() {
    Buffer out = Tone(
        0.06, [](double t) { return 1700 * (1 - 0.25 * std::min(t / 0.02, 1.0)); },
        {{1, 1}, {2.7, 0.2, 0.004}}, [](double t) { return Envelope(t, 0.06, 0.0008, 0.012, 0.02); });
    Mix(out,
        Tone(0.06, Steady(520), {{1, 1}}, [](double t) { return Envelope(t, 0.06, 0.001, 0.018, 0.02); }), 0,
        0.6);
    return out;
}

// The ice under the penguin is about to go: a creak that bends down, with small cracks running through it.
inline Buffer TileWarning() {
    const double length = 0.9;
    Buffer out = Tone(
        length,
        [](double t) { return 210 * std::pow(0.72, t / 0.9) * (1 + 0.03 * std::sin(2 * pi * 23 * t)); },
        {{1, 1}, {2, 0.55}, {3, 0.35}, {4, 0.2}, {5, 0.12}, {6, 0.07}},
        [=](double t) {
            return Envelope(t, length, 0.03, 0, 0.25) * (0.75 + 0.25 * std::sin(2 * pi * 31 * t));
        });
    Scale(out, 0.45);
    Noise n(0x1CE5u);
    BandPass crackle;
    double next = 0.0;
    for (int k = 0; k < 7; ++k) {  // cracks, closer and closer together
        const double at = next, len = n.Between(0.012, 0.03);
        for (std::size_t i = 0; i < Samples(len); ++i) {
            const std::size_t j = Samples(at) + i;
            if (j >= out.size()) break;
            out[j] +=
                0.9 * crackle.Step(n.Next(), 3200, 3) * Envelope(Seconds(i), len, 0.0005, len / 4, 0.004);
        }
        next += 0.2 * std::pow(0.75, k);
    }
    RemoveDc(out, 30);
    return out;
}

// The reward of an advertisement: a shower of coin chimes climbing a major scale, and a sparkle over them.
inline Buffer Reward() {
    Buffer out(Samples(1.2));
    const int notes[] = {86, 88, 90, 91, 93, 95, 97, 98};
    for (int i = 0; i < 8; ++i) {
        const Buffer chime = Tone(0.4, Steady(Hz(notes[i])), {{1, 1}, {2, 0.3, 0.05}, {3, 0.12, 0.03}},
                                  [](double t) { return Envelope(t, 0.4, 0.0015, 0.12, 0.05); });
        Mix(out, chime, Samples(0.06 * i), 0.55);
    }
    const int top[] = {98, 102, 105, 110};
    for (int i = 0; i < 4; ++i) Mix(out, Bell(top[i], 0.6, 0.16), Samples(0.5 + 0.05 * i), 0.35);
    return out;
}

// A new best score: a bright little fanfare, C5 E5 G5 up to a held C major chord with the top C ringing.
inline Buffer NewBest() {
    const double length = 1.5;
    Buffer out(Samples(length));
    auto horn = [](int note, double seconds) {
        return Tone(
            seconds,
            [=](double t) { return Hz(note) * (1 + 0.003 * Smooth(t / 0.25) * std::sin(2 * pi * 5.5 * t)); },
            {{1, 1}, {2, 0.5}, {3, 0.33}, {4, 0.2}, {5, 0.12}, {6, 0.06}},
            [=](double t) { return Envelope(t, seconds, 0.012, 0, 0.08); });
    };
    const int run[] = {72, 76, 79};
    for (int i = 0; i < 3; ++i) Mix(out, horn(run[i], 0.13), Samples(0.11 * i), 0.45);
    for (int note : {72, 76, 79, 84}) Mix(out, horn(note, 0.95), Samples(0.33), note == 84 ? 0.4 : 0.25);
    for (int i = 0; i < 4; ++i)
        Mix(out, Bell(96 + 4 * (i % 2) + 3 * (i / 2), 0.7, 0.2), Samples(0.36 + 0.07 * i), 0.3);
    return out;
}

// The round gets harder: a quick rising arpeggio, G5 B5 D6 G6, on a whoosh that climbs with it.
inline Buffer GradeUp() {
    const double length = 0.75;
    Buffer out(Samples(length));
    Noise n(0x96ADu);
    BandPass whoosh;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i);
        out[i] = 0.5 * whoosh.Step(n.Next(), 500 * std::pow(8.0, std::min(t / 0.35, 1.0)), 2) *
                 Envelope(t, 0.5, 0.12, 0, 0.3);
    }
    const int notes[] = {79, 83, 86, 91};
    for (int i = 0; i < 4; ++i) Mix(out, Bell(notes[i], 0.45, 0.12), Samples(0.07 * i), 0.6);
    return out;
}

}  // namespace sfx
