/*
 * Checks how device paths are read as signs of a GPU or a sound output, and how those paths are
 * gathered from folders. The first test passes made-up path lists, so it needs none of the
 * devices; the second lists a real temporary folder and feeds the outcome to the GPU check.
 */
#include "engine/sdl/DeviceNodes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace engine;

namespace {
struct Case {
    const char* what;
    std::vector<std::string> paths;
    bool gpu, sound;
};
}  // namespace

// Machines as the file system shows them: what is there decides whether SDL is asked to look at all.
TEST(DeviceNodesTest, TellsAGpuAndASoundOutputFromWhatTheFileSystemShows) {
    // The ending of an ALSA name decides: pcmC1D3p counts as an output, pcmC0D0c does not.
    const Case cases[] = {
        {"a bare server", {}, false, false},
        {"a desktop with a GPU and PulseAudio",
         {"/dev/dri/card0", "/dev/dri/renderD128", "/run/user/1000/pulse/native", "/dev/snd/pcmC0D0p",
          "/dev/snd/controlC0"},
         true,
         true},
        {"a render node only (a headless GPU)", {"/dev/dri/renderD128"}, true, false},
        {"NVIDIA's own driver", {"/dev/nvidia0", "/dev/nvidiactl"}, true, false},
        {"NVIDIA's control node alone is no GPU", {"/dev/nvidiactl", "/dev/nvidia-modeset"}, false, false},
        {"a dri folder with no device in it", {"/dev/dri/by-path"}, false, false},
        {"PipeWire's socket", {"/run/user/1000/pipewire-0"}, false, true},
        {"capture and control nodes are no output",
         {"/dev/snd/pcmC0D0c", "/dev/snd/controlC0", "/dev/snd/timer", "/dev/snd/seq"},
         false,
         false},
        {"an ALSA playback device, no server", {"/dev/snd/pcmC1D3p"}, false, true},
        {"OSS", {"/dev/dsp"}, false, true},
        {"a card-like name outside dri", {"/dev/card0", "/tmp/renderD128"}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DeviceNodes::HasGpu(c.paths), c.gpu) << c.what;
        EXPECT_EQ(DeviceNodes::HasSoundOutput(c.paths), c.sound) << c.what;
    }
}

TEST(DeviceNodesTest, ListsTheEntriesOfFoldersAndSkipsMissingOnes) {
    const char* tmp = std::getenv("ICEBERRY_TEST_TMP");
    // The last folder must be called "dri", since the GPU check goes by it: /tmp/renderD128 in the
    // cases above is no GPU.
    std::filesystem::path dir = std::filesystem::path(tmp ? tmp : "/tmp") / "device-nodes" / "dri";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "renderD128").put('x');
    // The missing folder adds no entry and stops nothing, so exactly one path comes back, with its
    // folder still in it.
    std::vector<std::string> found = DeviceNodes::In({dir.string(), (dir / "missing").string()});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(DeviceNodes::HasGpu(found));
}
