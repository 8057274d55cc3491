#pragma once
#include <condition_variable>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class AudioClip;

// Gets sounds ready on a thread of its own while the splash shows, so no sound is read from disk when it
// is first played. An effect (a WAV) is decoded whole into the mixer's format; music (an Ogg Vorbis file)
// is read into memory and opened as a stream the mixer decodes as it plays. The mixer takes each one when
// it first plays it, waiting if it is not ready yet. Where there are no threads (the browser, whose files
// are all in memory) a sound is made ready when it is taken.
class SoundPreloader {
  public:
    // One sound made ready: a decoded effect, or music with the file it streams from (nullptrs and
    // `error` when it is no sound).
    struct Sound {
        Mix_Chunk* chunk = nullptr;
        Mix_Music* music = nullptr;
        std::unique_ptr<std::string> bytes;  // what the music streams from, kept while it lives
        std::string error;
    };

    SoundPreloader() = default;
    // Stops after the sound in hand and frees what was not taken.
    ~SoundPreloader();
    SoundPreloader(const SoundPreloader&) = delete;
    SoundPreloader& operator=(const SoundPreloader&) = delete;

    // Gets these clips' files ready, in order, behind those asked before.
    void Add(const std::vector<const AudioClip*>& clips);
    // The clip's sound, taken over by the caller; false when the clip was never added.
    bool Take(const AudioClip* clip, Sound& sound);

    // A sound file made ready for the mixer: music when it is Ogg Vorbis (by its name), an effect otherwise.
    static Sound Load(const std::string& path);
    static bool IsMusic(const std::string& path);
    static void Free(Sound& sound);
    // A music loop is read into memory whole and streamed from there; larger files are refused.
    static constexpr std::size_t MaxMusicBytes = 16 * 1024 * 1024;

  private:
    struct Pending {
        std::string path;
        bool done = false;
        Sound sound;
    };
    void Run();

    std::mutex lock;
    std::condition_variable ready, work;
    std::map<const AudioClip*, Pending> sounds;
    std::vector<const AudioClip*> order;  // what the thread gets ready, in turn
    std::size_t next = 0;
    bool stopping = false;
    std::thread thread;
};

}  // namespace engine
