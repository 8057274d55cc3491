// The game as the accelerated renderers draw it (OpenGL, and OpenGL ES 2 as the browser's WebGL does),
// screen by screen, against the software renderer: the real executable, headless, each moment a
// screenshot of its own (OpenGL draws for SDL's offscreen video driver, which Mesa serves without a display).
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/ProgramRun.h"
#include "data/TempFolder.h"
#include "engine/sdl/SdlPictureFile.h"
#include "support/PictureDifference.h"

using testsupport::PictureDifference;
using testsupport::ProgramRun;

namespace {
struct Moment {
    const char* name;
    const char* scene;
    const char* frames;
    const char* script;  // the lines of an input script, or nullptr
};
}  // namespace

// Every scene, every popup of the screens' gallery (also while the score popup opens) and a round in play
// look the same whichever renderer draws them. Blending, tinting and filtering round differently: every
// layer of blending may part by a level or two, up to a few where layers pile up (a dimmed view under a
// popup's panel and its labels); a turned or scaled picture is sampled a little elsewhere along its edges,
// where a few dozen pixels of a frame differ by up to a few dozen levels. A fault (a tint, a flip, a piece
// of a 9-slice, a layer of a label lost or out of place) moves thousands of pixels by a hundred and more.
TEST(RendererPixelsTest, EveryScreenLooksTheSameOnEveryRenderer) {
    TempFolder folder;
    ASSERT_FALSE(folder.path().empty());
    const std::string dir = folder.path();
    const Moment moments[] = {
        {"the maker's splash", "start", "20", nullptr},
        {"the title screen", "main", "200", nullptr},
        {"the round sandbox in play", "board", "400", nullptr},
        {"the services", "services", "150", nullptr},
        {"the tutorial", "screens", "150", "1.0 key 1\n"},
        {"the pause popup", "screens", "150", "1.0 key 2\n"},
        {"the score popup opening", "screens", "66", "1.0 key 3\n"},
        {"the score popup with a new best", "screens", "150", "1.0 key 3\n"},
        {"the score popup", "screens", "150", "1.0 key 4\n"},
        {"the options", "screens", "150", "1.0 key 5\n"},
        {"the HUD over a round", "screens", "300", "1.0 key h\n4.0 click 270 600\n"},
    };
    constexpr int largest = 40, beyond = 300;  // of 540 × 960 pixels
    for (const Moment& m : moments) {
        const std::string base = dir + "/" + m.scene + "-" + m.frames, script = base + ".script";
        if (m.script) std::ofstream(script) << m.script;
        engine::Picture pictures[3];
        const char* renderers[3] = {"software", "gl", "gles2"};
        for (int i = 0; i < 3; ++i) {
            const std::string shot = base + "-" + renderers[i] + ".png";
            std::vector<std::string> args{"--headless",
                                          "--fixed-dt",
                                          "0.0166667",
                                          "--seed",
                                          "5",
                                          "--frames",
                                          m.frames,
                                          "--scene",
                                          m.scene,
                                          "--data-dir",
                                          base + "-" + renderers[i],
                                          "--renderer",
                                          renderers[i],
                                          "--screenshot",
                                          shot};
            if (m.script) args.insert(args.end(), {"--script", script});
            ProgramRun run(args);
            ProgramRun::Ending end = run.Wait();
            ASSERT_TRUE(end.exited && end.code == 0) << m.name << " on " << renderers[i] << ":\n" << end.err;
            EXPECT_EQ(end.err.find("drawing with the software renderer"), std::string::npos)
                << m.name << " on " << renderers[i] << " (Mesa's EGL and llvmpipe: scripts/install-deps.sh)\n"
                << end.err;
            ASSERT_TRUE(engine::SdlPictureFile::Load(shot, pictures[i])) << shot;
        }
        for (int i = 1; i < 3; ++i) {
            const PictureDifference d = PictureDifference::Of(pictures[0], pictures[i]);
            EXPECT_LE(d.largest, largest) << m.name << " on " << renderers[i];
            EXPECT_LE(d.beyond, beyond) << m.name << " on " << renderers[i];
        }
    }
}
