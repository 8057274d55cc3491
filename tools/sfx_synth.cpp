// Makes the game's sound effects (mono 16-bit WAV) and its two music loops (stereo Ogg Vorbis), at 48 kHz,
// the same bytes on every run, from nothing but arithmetic, and prints how loud each one is:
//   sfx_synth <folder>     writes coin, fish, bomb, falling, skill, tile_warning, grade_up, click, reward,
//                          new_best (.wav) and bgm_normal, bgm_result (.ogg)
// Each sound is set to the loudness it is meant to have on the game's output (effects by their loudest
// 400 ms, the loops over their whole length, as a loudness meter reads them), and none may come within
// 1 dB of full scale between its samples: the tool then writes nothing.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "sfx_synth/Dsp.h"
#include "sfx_synth/Effects.h"
#include "sfx_synth/Levels.h"
#include "sfx_synth/Music.h"
#include "sfx_synth/Ogg.h"
#include "sfx_synth/Wav.h"

namespace {

using namespace sfx;

struct Effect {
    const char* name;
    Buffer (*make)();
    double loudness;  // LUFS, its loudest 400 ms on the output
};
struct Music {
    const char* name;
    Stereo (*make)();
    double loudness;  // LUFS, integrated over the loop
};

// The music sits at -22.5 LUFS, so a round (music and effects) comes to about -16; a round's effects come
// 6 LU and more over the music, the coin (the most frequent, and it piles up) the quietest of them, the
// tile's warning as loud so it is heard; the screens' click is a small sound under the music; the reward
// and a new best are the loudest.
const Effect effects[] = {
    {"coin", Coin, -15.5},        {"fish", Fish, -14},     {"bomb", Bomb, -13.5},
    {"falling", Falling, -14},    {"skill", Skill, -14.5}, {"tile_warning", TileWarning, -15.5},
    {"grade_up", GradeUp, -14.5}, {"click", Click, -24.5}, {"reward", Reward, -13.5},
    {"new_best", NewBest, -13},
};
const Music loops[] = {
    {"bgm_normal", NormalMusic, -22.5},
    {"bgm_result", ResultMusic, -22.5},
};
constexpr double truePeakLimit = -1;  // dBTP, for every file alone
constexpr float musicQuality = 0.4f;  // Ogg Vorbis, about 130 kb/s

bool Fail(const char* what, const std::string& name, double value) {
    std::fprintf(stderr, "sfx_synth: %s %s (%.1f); nothing written\n", name.c_str(), what, value);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sfx_synth <folder>   (writes the game's sounds there)\n");
        return 2;
    }
    const std::string folder = argv[1];
    std::vector<Buffer> made;
    for (const Effect& e : effects) {
        Buffer b = e.make();
        Fade(b, 0.002, 0.02);
        Scale(b, Gain(e.loudness - MomentaryMax(b)));
        if (Db(TruePeak(b)) > truePeakLimit) return Fail("peaks too high", e.name, Db(TruePeak(b))), 1;
        made.push_back(FromPcm(Quantize(b)));
    }
    std::vector<Stereo> music;
    for (const Music& m : loops) {
        Stereo s = m.make();
        const double gain = Gain(m.loudness - IntegratedLoudness(s));
        Scale(s.left, gain);
        Scale(s.right, gain);
        const double peak = std::max(TruePeak(s.left), TruePeak(s.right));
        if (Db(peak) > truePeakLimit) return Fail("peaks too high", m.name, Db(peak)), 1;
        music.push_back(std::move(s));
    }

    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "sfx_synth: cannot make the folder %s: %s\n", folder.c_str(),
                     ec.message().c_str());
        return 1;
    }
    for (std::size_t i = 0; i < std::size(effects); ++i) {
        const std::string file = std::string(effects[i].name) + ".wav";
        const std::string path = (std::filesystem::path(folder) / file).string();
        if (!WriteWav(path, Quantize(made[i]))) {
            std::fprintf(stderr, "sfx_synth: cannot write %s\n", path.c_str());
            return 1;
        }
        const Buffer& b = made[i];
        std::printf("%-17s %5.2f s  true peak %5.1f dBTP  loudest 400 ms %5.1f LUFS\n", file.c_str(),
                    Seconds(b.size()), Db(TruePeak(b)), MomentaryMax(b));
    }
    std::vector<Stereo> heard;
    for (std::size_t i = 0; i < std::size(loops); ++i) {
        const std::string file = std::string(loops[i].name) + ".ogg";
        const std::string path = (std::filesystem::path(folder) / file).string();
        if (!WriteOgg(path, music[i], musicQuality)) {
            std::fprintf(stderr, "sfx_synth: cannot write %s\n", path.c_str());
            return 1;
        }
        // What the game hears: the file decoded.
        Stereo s = ReadOgg(path);
        if (s.size() != music[i].size()) {
            std::fprintf(stderr, "sfx_synth: %s decodes to %zu samples, not %zu\n", path.c_str(), s.size(),
                         music[i].size());
            return 1;
        }
        const Seam l = SeamOf(s.left), r = SeamOf(s.right);
        std::printf(
            "%-17s %5.2f s  true peak %5.1f dBTP  loudness %5.1f LUFS  %zu KiB  seam %.4f %.4f "
            "(busy steps %.4f %.4f)\n",
            file.c_str(), Seconds(s.size()), Db(std::max(TruePeak(s.left), TruePeak(s.right))),
            IntegratedLoudness(s), static_cast<std::size_t>(std::filesystem::file_size(path) / 1024), l.jump,
            r.jump, l.usualStep, r.usualStep);
        heard.push_back(std::move(s));
    }

    auto effect = [&](const char* name) -> const Buffer& {
        for (std::size_t i = 0; i < std::size(effects); ++i)
            if (std::string(effects[i].name) == name) return made[i];
        return made.front();
    };
    const Buffer moment = BusyMoment(effect("coin"), effect("bomb"));
    std::printf(
        "busy moment (3 coins + a bomb): true peak %5.1f dBTP alone, %5.1f dBFS at worst over the "
        "music (the game's limiter holds the output at -1.5)\n",
        Db(TruePeak(moment)), Db(WorstMix(heard[0], moment)));
    const Stereo round = SimulatedRound(heard[0],
                                        {{&effect("coin"), 1.4},
                                         {&effect("bomb"), 0.3},
                                         {&effect("skill"), 0.15},
                                         {&effect("tile_warning"), 0.07},
                                         {&effect("grade_up"), 1 / 17.0},
                                         {&effect("fish"), 0.03}},
                                        60);
    std::printf(
        "a minute of a round (coins 1.4 a second, bombs 0.3, ...): %5.1f LUFS over the music's %5.1f\n",
        IntegratedLoudness(round), IntegratedLoudness(heard[0]));
    return 0;
}
