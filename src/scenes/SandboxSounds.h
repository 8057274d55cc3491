#pragma once

namespace engine {
class AudioClip;
class AudioSource;
class Scene;
}  // namespace engine

// The board sandbox's sound: the music on one source, looping, and the effects as overlapping one-shots
// on another. A missing clip stays silent (its load has said so in the log).
class SandboxSounds {
  public:
    engine::AudioSource* music = nullptr;
    engine::AudioSource* effects = nullptr;
    const engine::AudioClip* normalBGM = nullptr;
    const engine::AudioClip* resultBGM = nullptr;
    const engine::AudioClip* coin = nullptr;
    const engine::AudioClip* fish = nullptr;
    const engine::AudioClip* bomb = nullptr;
    const engine::AudioClip* falling = nullptr;
    const engine::AudioClip* skill = nullptr;

    // The two sound objects in the scene, with the game's clips.
    static SandboxSounds Build(engine::Scene& scene);

    // The round's music; it runs on when it is already playing.
    void PlayNormalMusic() const;
    // The music after a game over, from its start.
    void PlayResultMusic() const;
    void PlayEffect(const engine::AudioClip* clip) const;
};
