/*
 * Keeps one list of the sound names asked for, which serves as both lookup table and owner of the
 * clips. Load searches the sounds folder and registers a hit through FromFile; entries are not
 * removed, so returned pointers stay valid.
 */
#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "engine/app/AppPaths.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
struct Known {
    std::string name;
    // Held by pointer so a clip keeps its address when the vector grows.
    std::unique_ptr<AudioClip> clip;  // null: looked for and missing
};
std::vector<Known>& Clips() {
    static std::vector<Known> clips;
    return clips;
}
bool IsFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}
}  // namespace

const AudioClip* AudioClip::FromFile(const std::string& name, const std::string& path) {
    // The name alone decides: a known name returns its existing entry, whatever path is given.
    for (const auto& k : Clips())
        if (k.name == name) return k.clip.get();
    if (!IsFile(path)) return nullptr;
    auto clip = std::make_unique<AudioClip>();
    clip->clipName = name;
    clip->filePath = path;
    Clips().push_back({name, std::move(clip)});
    return Clips().back().clip.get();
}

std::vector<const AudioClip*> AudioClip::All() {
    std::vector<const AudioClip*> out;
    for (const auto& k : Clips())
        if (k.clip) out.push_back(k.clip.get());
    return out;
}

std::size_t AudioClip::count() {
    // Missing names count too, so this can exceed the size of All().
    return Clips().size();
}

const AudioClip* AudioClip::Load(const std::string& name) {
    for (const auto& k : Clips())
        if (k.name == name) return k.clip.get();
    // The empty extension comes first so that a name such as "click.wav" is found as it stands.
    for (const char* ext : {"", ".ogg", ".wav"}) {
        std::string path = AppPaths::Asset("sounds/" + name + ext);
        if (IsFile(path)) return FromFile(name, path);
    }
    Log::Error("Missing sound \"" + name + "\": no " + AppPaths::Asset("sounds/" + name) + ".ogg or .wav");
    // Remembering the miss keeps later calls from searching the disk and logging the error again.
    Clips().push_back({name, nullptr});
    return nullptr;
}

}  // namespace engine
