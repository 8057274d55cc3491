/*
 * Makes two scene objects, one for the music and one for the effects, each with its player and an
 * AudioSource of its own, and returns both players. The sources are kept apart because the music
 * loops and the effects do not.
 */
#include "scenes/SoundPlayersBuilder.h"

#include "control/BGMPlayer.h"
#include "control/InGameSFXPlayer.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

using engine::AudioClip;

SoundPlayers BuildSoundPlayers(engine::Scene& scene, TitleUI* title, InGame* inGame) {
    engine::Scene::BuildScope build(scene);
    SoundPlayers out;

    engine::GameObject* musicObject = scene.CreateObject("BGMPlayer");
    BGMPlayer* music = out.music = musicObject->AddComponent<BGMPlayer>();
    // The title screen and the round controller are only stored here; this function subscribes to
    // nothing itself.
    music->titleUI = title;
    music->inGame = inGame;
    music->bgmVolume = 1.0f;
    music->bgmPlayerSource = musicObject->AddComponent<engine::AudioSource>();
    // Looping is set on the source, not on a clip, so it holds for whichever of the two music
    // clips plays.
    music->bgmPlayerSource->SetLoop(true);
    music->normalBGM = AudioClip::Load("bgm_normal");
    music->resultBGM = AudioClip::Load("bgm_result");

    engine::GameObject* effectObject = scene.CreateObject("InGameSFXPlayer");
    InGameSFXPlayer* effects = out.effects = effectObject->AddComponent<InGameSFXPlayer>();
    effects->inGame = inGame;
    effects->sfxVolume = 1.0f;
    // Looping is not switched on here, as an effect should sound once.
    effects->sfxPlayerSource = effectObject->AddComponent<engine::AudioSource>();
    effects->coinSFX = AudioClip::Load("coin");
    effects->fishSFX = AudioClip::Load("fish");
    effects->bombSFX = AudioClip::Load("bomb");
    effects->fallingSFX = AudioClip::Load("falling");
    effects->skillSFX = AudioClip::Load("skill");
    return out;
}
