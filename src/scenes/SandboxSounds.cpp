/*
 * Loads the clips and sets up two audio sources, so that starting or changing the music leaves the
 * effects on their own source. Build fills the pointers; the play methods do nothing while the
 * source they need is still null, as in a default-constructed object.
 */
#include "scenes/SandboxSounds.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace {
constexpr float musicVolume = 0.8f;
constexpr float effectVolume = 1.0f;
}  // namespace

SandboxSounds SandboxSounds::Build(engine::Scene& scene) {
    SandboxSounds s;
    s.music = scene.CreateObject("Music")->AddComponent<engine::AudioSource>();
    s.music->SetLoop(true);
    s.music->SetVolume(musicVolume);
    s.effects = scene.CreateObject("Effects")->AddComponent<engine::AudioSource>();
    s.effects->SetVolume(effectVolume);
    s.normalBGM = engine::AudioClip::Load("bgm_normal");
    s.resultBGM = engine::AudioClip::Load("bgm_result");
    s.coin = engine::AudioClip::Load("coin");
    s.fish = engine::AudioClip::Load("fish");
    s.bomb = engine::AudioClip::Load("bomb");
    s.falling = engine::AudioClip::Load("falling");
    s.skill = engine::AudioClip::Load("skill");
    return s;
}

void SandboxSounds::PlayNormalMusic() const {
    // Both conditions count: after the result music the clip differs, and a stopped source is not
    // playing, so either case starts the music again.
    if (!music || (music->clip() == normalBGM && music->isPlaying())) return;
    music->SetClip(normalBGM);
    music->Play();
}

void SandboxSounds::PlayResultMusic() const {
    if (!music) return;
    music->SetClip(resultBGM);
    music->Play();
}

void SandboxSounds::PlayEffect(const engine::AudioClip* clip) const {
    if (effects) effects->PlayOneShot(clip);
}
