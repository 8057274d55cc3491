#include "engine/sdl/SoundPreloader.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/app/Platform.h"
#include "engine/app/RegularFile.h"
#include "engine/audio/AudioClip.h"

namespace engine {

SoundPreloader::~SoundPreloader() {
    {
        std::lock_guard<std::mutex> hold(lock);
        stopping = true;
    }
    work.notify_all();
    if (thread.joinable()) thread.join();
    for (auto& [clip, p] : sounds) Free(p.sound);
}

bool SoundPreloader::IsMusic(const std::string& path) {
    return path.size() >= 4 && SDL_strcasecmp(path.c_str() + path.size() - 4, ".ogg") == 0;
}

SoundPreloader::Sound SoundPreloader::Load(const std::string& path) {
    Sound s;
    if (IsMusic(path)) {
        // Read as every other file the game reads: a regular file, of a size a music loop may have.
        RegularFile::Result file = RegularFile::Read(path, MaxMusicBytes);
        if (!file.ok()) {
            s.error = file.reason;
            return s;
        }
        s.bytes = std::make_unique<std::string>(std::move(file.text));
        if (SDL_RWops* memory = SDL_RWFromConstMem(s.bytes->data(), static_cast<int>(s.bytes->size())))
            s.music = Mix_LoadMUSType_RW(memory, MUS_OGG, 1);  // frees the reader with the music
        if (!s.music) {
            s.error = Mix_GetError();
            s.bytes.reset();
        }
        return s;
    }
    // The file is opened and closed here: SDL_mixer 2.6 does not free what it opened when a file is no sound.
    if (SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb")) {
        s.chunk = Mix_LoadWAV_RW(file, 0);
        SDL_RWclose(file);
    }
    if (!s.chunk) s.error = Mix_GetError();
    return s;
}

void SoundPreloader::Free(Sound& s) {
    if (s.chunk) Mix_FreeChunk(s.chunk);
    if (s.music) Mix_FreeMusic(s.music);
    s.chunk = nullptr;
    s.music = nullptr;
    s.bytes.reset();
}

void SoundPreloader::Add(const std::vector<const AudioClip*>& clips) {
    {
        std::lock_guard<std::mutex> hold(lock);
        for (const AudioClip* clip : clips)
            if (clip && sounds.emplace(clip, Pending{clip->path(), false, {}}).second) order.push_back(clip);
        // With no threads (the browser) each sound is made ready when it is first taken.
        if constexpr (Platform::threads)
            if (!thread.joinable() && next < order.size()) thread = std::thread([this] { Run(); });
    }
    work.notify_one();
}

void SoundPreloader::Run() {
    std::unique_lock<std::mutex> hold(lock);
    for (;;) {
        work.wait(hold, [&] { return stopping || next < order.size(); });
        if (stopping) break;
        Pending& p = sounds[order[next]];
        const std::string path = p.path;
        hold.unlock();
        Sound sound = Load(path);
        hold.lock();
        p.sound = std::move(sound);
        p.done = true;
        ++next;
        ready.notify_all();
    }
    hold.unlock();
    SDL_TLSCleanup();  // SDL keeps its error text per thread, and frees it only for threads it made
}

bool SoundPreloader::Take(const AudioClip* clip, Sound& sound) {
    std::unique_lock<std::mutex> hold(lock);
    auto it = sounds.find(clip);
    if (it == sounds.end()) return false;
    if constexpr (!Platform::threads) {
        if (!it->second.done) it->second.sound = Load(it->second.path);
        it->second.done = true;
    }
    ready.wait(hold, [&] { return it->second.done || stopping; });
    if (!it->second.done) return false;
    sound = std::move(it->second.sound);  // the mixer owns it now
    it->second.sound = Sound{};
    return true;
}

}  // namespace engine
