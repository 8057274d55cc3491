// Makes the game's sound effects and its two music loops as mono 16-bit WAV files, the same bytes on every
// run, from nothing but arithmetic, and prints how loud each one is:
//   sfx_synth <folder>     writes coin, fish, bomb, falling, skill, bgm_normal and bgm_result (.wav)
// The levels leave headroom for the mixer, which adds every sound that plays at once: the tool refuses to
// write anything if a busy moment of a round (three coins and a bomb over the music) would come near full
// scale.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "sfx_synth/Dsp.h"
#include "sfx_synth/Effects.h"
#include "sfx_synth/Levels.h"
#include "sfx_synth/Music.h"
#include "sfx_synth/Wav.h"

namespace {

using namespace sfx;

struct Sound {
    const char* name;
    Buffer (*make)();
    bool loop;
    double peakDb;  // where its loudest sample is set
};

// Effects sit several decibels over the music; the coin, which comes most often and piles up, is the
// quietest of them.
const Sound sounds[] = {
    {"coin", Coin, false, -13},
    {"fish", Fish, false, -10},
    {"bomb", Bomb, false, -10},
    {"falling", Falling, false, -12},
    {"skill", Skill, false, -11},
    {"bgm_normal", NormalMusic, true, -13},
    {"bgm_result", ResultMusic, true, -14.5},  // fuller than the round music: set lower to sound as loud
};
constexpr double mixCeilingDb = -1;  // the busy moment over the music must stay below this

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sfx_synth <folder>   (writes the game's sounds there as .wav)\n");
        return 2;
    }
    const std::string folder = argv[1];
    std::vector<Pcm> made;
    for (const Sound& s : sounds) {
        Buffer b = s.make();
        if (!s.loop) Fade(b, 0.002, 0.02);  // a loop runs on into itself and needs no fades
        Normalize(b, s.peakDb);
        made.push_back(Quantize(b));
    }
    auto level = [&made](const char* name) {
        for (std::size_t i = 0; i < std::size(sounds); ++i)
            if (std::string(sounds[i].name) == name) return FromPcm(made[i]);
        return Buffer{};
    };

    const Buffer music = level("bgm_normal"), moment = BusyMoment(level("coin"), level("bomb"));
    const double worst = WorstMix(music, moment);
    std::printf("busy moment (3 coins + a bomb): peak %5.1f dBFS alone, %5.1f dBFS at worst over the music\n",
                Db(Peak(moment)), Db(worst));
    if (Db(worst) >= mixCeilingDb) {
        std::fprintf(
            stderr,
            "sfx_synth: the busy moment reaches %.1f dBFS over the music (limit %.1f); nothing written\n",
            Db(worst), mixCeilingDb);
        return 1;
    }

    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "sfx_synth: cannot make the folder %s: %s\n", folder.c_str(),
                     ec.message().c_str());
        return 1;
    }
    for (std::size_t i = 0; i < std::size(sounds); ++i) {
        const Sound& s = sounds[i];
        const std::string file = std::string(s.name) + ".wav";
        const std::string path = (std::filesystem::path(folder) / file).string();
        if (!WriteWav(path, made[i])) {
            std::fprintf(stderr, "sfx_synth: cannot write %s\n", path.c_str());
            return 1;
        }
        const Buffer b = FromPcm(made[i]);
        std::printf("%-16s %6.2f s  peak %5.1f  rms %5.1f dBFS  loudness %5.1f LUFS (loudest 400 ms %5.1f)",
                    file.c_str(), Seconds(b.size()), Db(Peak(b)), Db(Rms(b, 0, b.size())),
                    Loudness(Weighted(b), 0, b.size()), MomentaryMax(b));
        if (s.loop) {
            const Seam seam = SeamOf(b);
            std::printf("  first %+.4f  seam %.4f (busy step %.4f)", b.front(), seam.jump, seam.usualStep);
        }
        std::printf("\n");
    }
    return 0;
}
