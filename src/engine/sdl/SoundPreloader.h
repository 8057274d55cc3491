#pragma once
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct Mix_Chunk;

namespace engine {

class AudioClip;

// Decodes sounds on a thread of its own while the splash shows, so no sound is read from disk when it is
// first played (the result music at the end of a round is the largest). The mixer takes each one when
// it first plays it, waiting if it is still being decoded. Where there are no threads (the browser,
// whose files are all in memory) a sound is decoded when it is taken.
class SoundPreloader {
  public:
    SoundPreloader() = default;
    // Stops after the sound being decoded and frees what was not taken.
    ~SoundPreloader();
    SoundPreloader(const SoundPreloader&) = delete;
    SoundPreloader& operator=(const SoundPreloader&) = delete;

    // Decodes these clips' files, in order, behind those asked before.
    void Add(const std::vector<const AudioClip*>& clips);
    // The decoded sound of the clip (nullptr and `error` when it is no sound); false when the clip was
    // never added.
    bool Take(const AudioClip* clip, Mix_Chunk*& chunk, std::string& error);

    // A sound file made into the mixer's format; nullptr and `error` when it cannot be.
    static Mix_Chunk* Decode(const std::string& path, std::string& error);

  private:
    struct Sound {
        std::string path;
        bool done = false;
        Mix_Chunk* chunk = nullptr;
        std::string error;
    };
    void Run();

    std::mutex lock;
    std::condition_variable decoded, work;
    std::map<const AudioClip*, Sound> sounds;
    std::vector<const AudioClip*> order;  // what the thread decodes, in turn
    std::size_t next = 0;
    bool stopping = false;
    std::thread thread;
};

}  // namespace engine
