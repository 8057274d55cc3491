/*
 * Creates the objects that play music, round effects and feedback sounds, each with its own audio
 * source, clips and the controllers it listens to. BuildSoundPlayers needs only the title screen
 * and the round controller. BuildFeedbackSounds must come after the screens are built, because it
 * walks their canvases to collect the buttons that click.
 */
#include "scenes/SoundPlayersBuilder.h"

#include "control/BGMPlayer.h"
#include "control/FeedbackSFXPlayer.h"
#include "control/InGameSFXPlayer.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "scenes/ScreensBuilder.h"
#include "screens/InGameUI.h"
#include "screens/PopupUIManager.h"
#include "screens/TitleUI.h"

using engine::AudioClip;

SoundPlayers BuildSoundPlayers(engine::Scene& scene, TitleUI* title, InGame* inGame) {
    engine::Scene::BuildScope build(scene);
    SoundPlayers out;

    // The player and its source share one object, so they are switched on and off together.
    engine::GameObject* musicObject = scene.CreateObject("BGMPlayer");
    BGMPlayer* music = out.music = musicObject->AddComponent<BGMPlayer>();
    music->titleUI = title;
    music->inGame = inGame;
    music->bgmVolume = 1.0f;
    music->bgmPlayerSource = musicObject->AddComponent<engine::AudioSource>();
    music->bgmPlayerSource->SetLoop(true);
    music->normalBGM = AudioClip::Load("bgm_normal");
    music->resultBGM = AudioClip::Load("bgm_result");

    engine::GameObject* effectObject = scene.CreateObject("InGameSFXPlayer");
    InGameSFXPlayer* effects = out.effects = effectObject->AddComponent<InGameSFXPlayer>();
    effects->inGame = inGame;
    effects->sfxVolume = 1.0f;
    effects->sfxPlayerSource = effectObject->AddComponent<engine::AudioSource>();
    effects->coinSFX = AudioClip::Load("coin");
    effects->fishSFX = AudioClip::Load("fish");
    effects->bombSFX = AudioClip::Load("bomb");
    effects->fallingSFX = AudioClip::Load("falling");
    effects->skillSFX = AudioClip::Load("skill");
    return out;
}

// The button list is taken once, during this call: a button added to a canvas later has no click
// sound unless it is also added to clickButtons. Each screen pointer is tested before its canvases
// are read, so a partial set of screens works too.
FeedbackSFXPlayer* BuildFeedbackSounds(engine::Scene& scene, const ScreenObjects& screens, InGame* inGame,
                                       Tiles* tiles) {
    engine::Scene::BuildScope build(scene);
    engine::GameObject* object = scene.CreateObject("FeedbackSFXPlayer");
    auto* player = object->AddComponent<FeedbackSFXPlayer>();
    player->inGame = inGame;
    player->tiles = tiles;
    player->titleUI = screens.title;
    player->scorePopupUI = screens.score;
    player->sfxPlayerSource = object->AddComponent<engine::AudioSource>();
    std::vector<engine::ui::Canvas*> canvases;
    if (screens.title) canvases.push_back(screens.title->titleCanvas);
    if (screens.hud)
        canvases.insert(canvases.end(), {screens.hud->inGameCanvas, screens.hud->inGameSkillCanvas});
    // The popups are reached through the manager, so one that is missing from its list stays
    // silent.
    if (screens.popups)
        for (PopupUI* popup : screens.popups->popupUIs) canvases.push_back(popup->popupCanvas());
    std::vector<engine::ui::Button*> buttons;
    for (engine::ui::Canvas* canvas : canvases) {
        // A screen may have left a canvas unset; it is passed over here rather than at each place
        // that adds one.
        if (!canvas) continue;
        // The vector is reused, and emptying it keeps the previous canvas's buttons from being
        // listed twice.
        buttons.clear();
        // Popup canvases are switched off when built, as the tutorial's is, so the search has to
        // reach inactive objects as well.
        canvas->gameObject()->GetComponentsInChildren<engine::ui::Button>(buttons, true);
        // A tap on the full-screen button is a move in the round, not a press of a menu button, so
        // it is left out. Without a HUD there is nothing to compare with and every button found
        // goes in.
        for (engine::ui::Button* b : buttons)
            if (!screens.hud || b != screens.hud->allScreenButton) player->clickButtons.push_back(b);
    }
    player->clickSFX = AudioClip::Load("click");
    player->tileWarningSFX = AudioClip::Load("tile_warning");
    player->gradeUpSFX = AudioClip::Load("grade_up");
    player->rewardSFX = AudioClip::Load("reward");
    player->newBestSFX = AudioClip::Load("new_best");
    return player;
}
