/*
 * Judges from device and socket paths whether the machine has a GPU and a sound output.
 * GpuCandidates and SoundCandidates gather paths found on the system, while HasGpu and
 * HasSoundOutput look only at the text of the paths they are given, so a made-up list works as
 * well. No device is opened.
 */
#include "engine/sdl/DeviceNodes.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace engine {
namespace {
std::string_view BaseName(std::string_view path) {
    size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}
// For /dev/dri/card0 this gives /dev/dri, without a trailing slash; a path with no slash gives an
// empty view.
std::string_view Folder(std::string_view path) {
    size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash);
}
bool StartsWith(std::string_view s, std::string_view prefix) {
    // substr cuts the count to what is there, so a string shorter than the prefix compares
    // unequal.
    return s.substr(0, prefix.size()) == prefix;
}
bool EndsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}
bool Exists(const std::string& path) {
    // With an error code, a path that cannot be examined counts as absent instead of throwing.
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}
}  // namespace

std::vector<std::string> DeviceNodes::In(const std::vector<std::string>& folders) {
    std::vector<std::string> out;
    for (const std::string& folder : folders) {
        std::error_code ec;
        // A missing or unreadable folder sets ec and adds nothing; an error midway keeps the
        // entries found so far and moves on to the next folder.
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            out.push_back(it->path().string());
    }
    return out;
}

bool DeviceNodes::HasGpu(const std::vector<std::string>& paths) {
    for (const std::string& p : paths) {
        std::string_view name = BaseName(p), folder = Folder(p);
        if (EndsWith(folder, "/dri") && (StartsWith(name, "card") || StartsWith(name, "renderD")))
            return true;
        // NVIDIA's driver makes /dev/nvidia0, /dev/nvidia1, ... (and nvidiactl, nvidia-modeset beside them).
        if (StartsWith(name, "nvidia") && name.size() > 6 &&
            std::isdigit(static_cast<unsigned char>(name[6])))
            return true;
    }
    return false;
}

bool DeviceNodes::HasSoundOutput(const std::vector<std::string>& paths) {
    for (const std::string& p : paths) {
        std::string_view name = BaseName(p), folder = Folder(p);
        // A PulseAudio or PipeWire socket is enough on its own, with no sound card node in the
        // list.
        if (EndsWith(p, "/pulse/native") || StartsWith(name, "pipewire-")) return true;
        // ALSA names its devices pcmC<card>D<device>p for playback and ...c for capture.
        if (EndsWith(folder, "/snd") && StartsWith(name, "pcmC") && EndsWith(name, "p")) return true;
        if (name == "dsp" && EndsWith(folder, "/dev")) return true;
    }
    return false;
}

std::vector<std::string> DeviceNodes::GpuCandidates() {
    std::vector<std::string> out = In({"/dev/dri"});
    for (const char* node : {"/dev/nvidia0", "/dev/nvidia1"})
        if (Exists(node)) out.push_back(node);
    return out;
}

std::vector<std::string> DeviceNodes::SoundCandidates() {
    std::vector<std::string> out = In({"/dev/snd"});
    std::vector<std::string> sockets;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        sockets.push_back(std::string(runtime) + "/pulse/native");
        sockets.push_back(std::string(runtime) + "/pipewire-0");
    }
    // XDG_RUNTIME_DIR is often this same folder, so a socket can be listed twice; that does not
    // matter to HasSoundOutput, which stops at the first match.
    std::string user = "/run/user/" + std::to_string(getuid());
    sockets.push_back(user + "/pulse/native");
    sockets.push_back(user + "/pipewire-0");
    sockets.push_back("/var/run/pulse/native");  // PulseAudio in system mode
    sockets.push_back("/dev/dsp");
    for (const std::string& s : sockets)
        if (Exists(s)) out.push_back(s);
    return out;
}

}  // namespace engine
