#pragma once
#include <string>
#include <vector>

namespace engine {

// What the machine has for drawing and sound, read from the file system before SDL is asked: SDL finds
// out by trying, and trying costs start-up time (an OpenGL context made to learn that it runs on the
// processor, an ALSA device that is not there and a hot-plug thread to wait out).
class DeviceNodes {
  public:
    // The entries of the given folders (full paths), e.g. {"/dev/dri", "/dev"}; a missing folder adds none.
    static std::vector<std::string> In(const std::vector<std::string>& folders);

    // Whether a GPU device node is among the paths: /dev/dri/card*, /dev/dri/renderD*, /dev/nvidia0...
    static bool HasGpu(const std::vector<std::string>& paths);
    // Whether a sound output is among the paths: a sound server's socket (PulseAudio, PipeWire) or an
    // ALSA playback device (/dev/snd/pcmC*D*p), or OSS's /dev/dsp.
    static bool HasSoundOutput(const std::vector<std::string>& paths);

    // The paths to look at on this machine for each question.
    static std::vector<std::string> GpuCandidates();
    static std::vector<std::string> SoundCandidates();
};

}  // namespace engine
