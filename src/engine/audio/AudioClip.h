#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// A sound asset: assets/sounds/<name>.ogg or .wav. The audio backend decodes it on first use and keeps
// it; clips are owned by the library here and live until the program ends.
class AudioClip {
  public:
    const std::string& name() const { return clipName; }
    const std::string& path() const { return filePath; }

    // The clip of that name (a file name with its extension also serves); nullptr and an error line
    // when there is no such file. Each name is looked up once.
    static const AudioClip* Load(const std::string& name);
    // A clip for a file anywhere (tools, tests); nullptr when it does not exist.
    static const AudioClip* FromFile(const std::string& name, const std::string& path);
    // The clips known so far, in the order they were first asked for (a backend decodes them ahead);
    // `count` tells cheaply whether there are new ones.
    static std::vector<const AudioClip*> All();
    static std::size_t count();

  private:
    std::string clipName, filePath;
};

}  // namespace engine
