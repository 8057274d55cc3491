#include "engine/sdl/SoundPreloader.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/app/Platform.h"
#include "engine/audio/AudioClip.h"

namespace engine {

SoundPreloader::~SoundPreloader() {
    {
        std::lock_guard<std::mutex> hold(lock);
        stopping = true;
    }
    work.notify_all();
    if (thread.joinable()) thread.join();
    for (auto& [clip, s] : sounds)
        if (s.chunk) Mix_FreeChunk(s.chunk);
}

Mix_Chunk* SoundPreloader::Decode(const std::string& path, std::string& error) {
    // The file is opened and closed here: SDL_mixer 2.6 does not free what it opened when a file is no sound.
    Mix_Chunk* chunk = nullptr;
    if (SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb")) {
        chunk = Mix_LoadWAV_RW(file, 0);
        SDL_RWclose(file);
    }
    if (!chunk) error = Mix_GetError();
    return chunk;
}

void SoundPreloader::Add(const std::vector<const AudioClip*>& clips) {
    {
        std::lock_guard<std::mutex> hold(lock);
        for (const AudioClip* clip : clips)
            if (clip && sounds.emplace(clip, Sound{clip->path(), false, nullptr, {}}).second)
                order.push_back(clip);
        // With no threads (the browser) each sound is decoded when it is first taken.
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
        Sound& s = sounds[order[next]];
        std::string path = s.path;
        hold.unlock();
        std::string error;
        Mix_Chunk* chunk = Decode(path, error);
        hold.lock();
        s.chunk = chunk;
        s.error = error;
        s.done = true;
        ++next;
        decoded.notify_all();
    }
    hold.unlock();
    SDL_TLSCleanup();  // SDL keeps its error text per thread, and frees it only for threads it made
}

bool SoundPreloader::Take(const AudioClip* clip, Mix_Chunk*& chunk, std::string& error) {
    std::unique_lock<std::mutex> hold(lock);
    auto it = sounds.find(clip);
    if (it == sounds.end()) return false;
    if constexpr (!Platform::threads) {
        if (!it->second.done) it->second.chunk = Decode(it->second.path, it->second.error);
        it->second.done = true;
    }
    decoded.wait(hold, [&] { return it->second.done || stopping; });
    if (!it->second.done) return false;
    chunk = it->second.chunk;
    error = it->second.error;
    it->second.chunk = nullptr;  // the mixer owns it now
    return true;
}

}  // namespace engine
