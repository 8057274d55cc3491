// The two music loops. Notes are placed by beat on tracks that wrap round their end, so the tails of the
// last bar ring on into the first one and a looping player hears no seam.
#pragma once

#include <initializer_list>

#include "Dsp.h"
#include "Instruments.h"

namespace sfx {

// A track of a loop being written.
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

// Turns a loop so that it starts on the zero crossing just before its downbeat: its first sample is then
// next to silence (no click when it starts from nothing), and its last runs on into its first as any two
// samples in the middle do (no click where it comes round).
inline void StartAtZeroCrossing(Stereo& loop, double searchSeconds) {
    const std::size_t n = loop.size();
    auto level = [&loop](std::size_t i) { return std::abs(loop.left[i]) + std::abs(loop.right[i]); };
    std::size_t best = 0;
    for (std::size_t back = 1; back <= Samples(searchSeconds); ++back) {
        const std::size_t i = n - back;
        if (level(i) < level(best)) best = i;
    }
    std::rotate(loop.left.begin(), loop.left.begin() + static_cast<std::ptrdiff_t>(best), loop.left.end());
    std::rotate(loop.right.begin(), loop.right.begin() + static_cast<std::ptrdiff_t>(best), loop.right.end());
}

// A track in the mix: its gain and where it stands, -1 left to 1 right (0: both channels at the gain).
struct Track {
    const Buffer& bus;
    double gain, pan = 0;
};

// Mixes the tracks down to one stereo loop, limits it by limitDb and turns it to start on its downbeat.
inline Stereo MixDown(std::initializer_list<Track> tracks, double limitDb) {
    const std::size_t n = tracks.begin()->bus.size();
    Stereo out{Buffer(n, 0.0), Buffer(n, 0.0)};
    for (const Track& t : tracks) {
        Mix(out.left, t.bus, 0, t.gain * std::min(1.0, 1 - t.pan));
        Mix(out.right, t.bus, 0, t.gain * std::min(1.0, 1 + t.pan));
    }
    LimitLoop(out, limitDb);
    StartAtZeroCrossing(out, 0.002);
    return out;
}

// Cheerful and bouncy for the title screen and the rounds: C major at 150 beats a minute, sixteen bars (a
// tune and its answer) of music-box bells over plucked broken chords, a bouncing bass, a light kit and a
// shaker.
inline Stereo NormalMusic() {
    const int bars = 16;
    Loop lead(150, bars * 4), arp(150, bars * 4), bass(150, bars * 4), drums(150, bars * 4),
        hats(150, bars * 4);
    const Note tune[] = {
        {0, 1, 76},    {1, 1, 79},      {2, 1.5, 84},    {3.5, 0.5, 83},                // C
        {4, 1, 81},    {5, 1, 79},      {6, 2, 76},                                     // Am
        {8, 1, 77},    {9, 1, 81},      {10, 1, 84},     {11, 1, 81},                   // F
        {12, 1.5, 79}, {13.5, 0.5, 77}, {14, 1, 76},     {15, 1, 74},                   // G
        {16, 0.5, 76}, {16.5, 0.5, 79}, {17, 1, 84},     {18, 1, 86},     {19, 1, 88},  // C
        {20, 1, 84},   {21, 1, 81},     {22, 1, 76},     {23, 1, 81},                   // Am
        {24, 0.5, 77}, {24.5, 0.5, 81}, {25, 1, 84},     {26, 1, 83},     {27, 1, 81},  // F
        {28, 1.5, 79}, {29.5, 0.5, 74}, {30, 1, 71},     {31, 0.5, 74},                 // G
        {32, 1, 81},   {33, 1, 84},     {34, 1.5, 89},   {35.5, 0.5, 88},               // F
        {36, 1, 86},   {37, 1, 83},     {38, 2, 79},                                    // G
        {40, 0.5, 79}, {40.5, 0.5, 83}, {41, 1, 88},     {42, 1, 86},     {43, 1, 83},  // Em
        {44, 1.5, 84}, {45.5, 0.5, 83}, {46, 2, 81},                                    // Am
        {48, 1, 77},   {49, 1, 81},     {50, 1, 86},     {51, 1, 84},                   // Dm
        {52, 1, 83},   {53, 1, 86},     {54, 2, 91},                                    // G
        {56, 1, 88},   {57, 0.5, 86},   {57.5, 0.5, 84}, {58, 1, 79},     {59, 1, 76},  // C
        {60, 1, 77},   {61, 1, 74},     {62, 1.5, 79},                                  // G
    };
    for (const Note& n : tune) {
        lead.Add(n.beat, Bell(n.note, lead.Beats(n.beats) + 0.35, 0.28), 1);
        lead.Add(n.beat, Flute(n.note - 12, lead.Beats(n.beats)), 0.22);  // gives the bell a body
    }
    const Buffer echo = LoopEcho(lead.bus, lead.Beats(0.75), 0.3);

    const Chord C{48, {60, 64, 67}}, Am{45, {57, 60, 64}}, F{41, {57, 60, 65}}, G{43, {55, 59, 62}},
        Em{40, {55, 59, 64}}, Dm{38, {57, 62, 65}};
    const Chord chords[bars] = {C, Am, F, G, C, Am, F, G, F, G, Em, Am, Dm, G, C, G};
    const int broken[] = {0, 1, 2, 1, 3, 2, 1, 2};  // 3: the lowest tone an octave up
    for (int bar = 0; bar < bars; ++bar) {
        const Chord& c = chords[bar];
        const double b0 = bar * 4.0;
        const bool last = bar == bars - 1, answer = bar >= 8;
        for (int e = 0; e < 8; ++e) {
            if (last && e == 7) continue;  // a breath before the loop comes round
            const int k = broken[e];
            arp.Add(b0 + e * 0.5, Pluck(k == 3 ? c.tones[0] + 12 : c.tones[k], arp.Beats(0.5) + 0.12, 0.1),
                    1);
        }
        // the tune bounces on root and fifth; its answer walks root, fifth, octave, fifth
        const Note bounce[] = {{0, 1, 0}, {1.5, 0.5, 0}, {2, 1, 7}, {3, 1, 12}};
        const Note walk[] = {{0, 1, 0}, {1, 1, 7}, {2, 1, 12}, {3, 1, 7}};
        for (const Note& n : answer ? walk : bounce) {
            if (last && n.beat == 3) continue;
            bass.Add(b0 + n.beat, Bass(c.root + n.note, bass.Beats(n.beats) * 0.85, 0.25), 1);
        }
        for (double beat : {0.0, 2.0}) drums.Add(b0 + beat, Kick(), 1);
        if (bar % 2) drums.Add(b0 + 2.5, Kick(), 0.6);
        for (double beat : {1.0, 3.0})
            if (!(last && beat == 3.0))
                drums.Add(b0 + beat, Snare(0x5A4Eu + static_cast<std::uint32_t>(bar)), 0.55);
        for (int e = 0; e < 8; ++e)
            hats.Add(b0 + e * 0.5,
                     Hiss(0.07, e % 2 ? 0.03 : 0.015, 6000, 0x1CE0u + static_cast<std::uint32_t>(e)),
                     e % 2 ? 0.7 : 0.35);
        if (last) {  // a little fill and a glint up into the top of the loop
            for (double beat : {3.0, 3.25, 3.5, 3.75})
                drums.Add(b0 + beat, Snare(0xF111u + static_cast<std::uint32_t>(beat * 4)),
                          0.3 + 0.1 * (beat - 3) * 4);
            const int glint[] = {84, 88, 91, 96};
            for (int i = 0; i < 4; ++i) lead.Add(b0 + 3.5 + 0.125 * i, Bell(glint[i], 0.3, 0.08), 0.35);
        }
    }
    // The bells a little right with their echo answering from the left, the chords left of the middle,
    // the shaker right; bass and drums in the middle.
    return MixDown({{lead.bus, 0.55, 0.2},
                    {echo, 0.55 * 0.28, -0.6},
                    {arp.bus, 0.3, -0.35},
                    {bass.bus, 0.42},
                    {drums.bus, 0.6},
                    {hats.bus, 0.6, 0.4}},
                   3);
}

// Gentle and warm after a game over, and plainly not the round music: a slow waltz in F major, eight bars
// of bells over held chords, a soft bass on each downbeat and two music-box plucks after it.
inline Stereo ResultMusic() {
    const int bars = 8;
    Loop lead(108, bars * 3), pad(108, bars * 3), box(108, bars * 3), bass(108, bars * 3);
    const Note tune[] = {
        {0, 2, 84},    {2, 1, 81},                    // F
        {3, 1.5, 86},  {4.5, 0.5, 84},  {5, 1, 81},   // Dm
        {6, 2, 89},    {8, 1, 86},                    // Bb
        {9, 2, 84},    {11, 1, 79},                   // C
        {12, 1, 81},   {13, 1, 84},     {14, 1, 89},  // F
        {15, 1.5, 88}, {16.5, 0.5, 86}, {17, 1, 81},  // Dm
        {18, 1, 82},   {19, 1, 86},     {20, 1, 79},  // Gm
        {21, 1, 76},   {22, 1, 79},     {23, 1, 82},  // C7, rising back to the top
    };
    for (const Note& n : tune) lead.Add(n.beat, Bell(n.note, lead.Beats(n.beats) + 0.7, 0.5), 1);
    const Buffer echo = LoopEcho(lead.bus, lead.Beats(1.5), 0.35);

    const Chord F{41, {57, 60, 65}}, Dm{38, {57, 62, 65}}, Bb{46, {58, 62, 65}}, C{48, {55, 60, 64}},
        Gm{43, {55, 58, 62}}, C7{48, {58, 60, 64}};
    const Chord chords[bars] = {F, Dm, Bb, C, F, Dm, Gm, C7};
    for (int bar = 0; bar < bars; ++bar) {
        const Chord& c = chords[bar];
        const double b0 = bar * 3.0, held = pad.Beats(3) + 0.4;
        for (int tone : c.tones) pad.Add(b0, Pad(tone, held, 0.35, 0.6), 1);
        bass.Add(b0, Bass(c.root, bass.Beats(2.5), 0.5), 1);
        for (int beat = 1; beat < 3; ++beat)
            for (int tone : c.tones) box.Add(b0 + beat, Pluck(tone + 12, 0.45, 0.14), 1);
    }
    // The bells right of the middle, their echo left, the music box a little left, pad and bass between.
    return MixDown({{lead.bus, 0.55, 0.25},
                    {echo, 0.55 * 0.32, -0.6},
                    {pad.bus, 0.06},
                    {box.bus, 0.3, -0.3},
                    {bass.bus, 0.45}},
                   2);
}

}  // namespace sfx
