/*
 * Switches one audio source between the normal and the result music as game events fire. Awake
 * connects the handlers: showing the title, starting a round and leaving it lead to the normal
 * music, game over to the result music.
 */
#include "control/BGMPlayer.h"

#include "control/InGame.h"
#include "control/SourceVolume.h"
#include "data/SaveDatas.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Trace.h"
#include "screens/TitleUI.h"

namespace {
void TracePlay(const char* clip, bool restart) {
    if (engine::Trace::enabled())
        engine::Trace::Line("BGMPlayer.Play").Field("clip", clip).Field("restart", restart);
}
}  // namespace

void BGMPlayer::Awake() {
    soundOptionSubscription =
        SaveDatas::Instance().ChangeSoundOptionEvt.Subscribe(this, &BGMPlayer::ChangeSoundOptionCallback);
    if (titleUI) titleUI->ShowEvt.Add(this, &BGMPlayer::PlayNormalBGM);
    if (inGame) {
        inGame->StartGameEvt.Add(this, &BGMPlayer::PlayNormalBGM);
        inGame->ExitGameEvt.Add(this, &BGMPlayer::PlayNormalBGM);
        inGame->GameOverEvt.Add(this, &BGMPlayer::PlayResultBGM);
    }
}

void BGMPlayer::SetVolume() {
    SourceVolume::Apply(bgmPlayerSource, bgmVolume, "BGMPlayer.Volume", false);
}

// Differs from SetVolume only in the last flag; it runs when the sound option changes, not when a
// clip is about to start.
void BGMPlayer::ChangeSoundOptionCallback() {
    SourceVolume::Apply(bgmPlayerSource, bgmVolume, "BGMPlayer.Volume", true);
}

// The normal music runs on when it already plays: from the title into a round there is no break.
void BGMPlayer::PlayNormalBGM() {
    if (!bgmPlayerSource) return;
    // Both tests are needed: after a game over the source holds the result clip, and a normal clip
    // that has stopped must be started again.
    if (bgmPlayerSource->clip() == normalBGM && bgmPlayerSource->isPlaying()) {
        TracePlay("normal", false);
        return;
    }
    SetVolume();
    bgmPlayerSource->SetClip(normalBGM);
    bgmPlayerSource->Play();
    TracePlay("normal", true);
}

// Has no check for a clip already playing, so every call sets the clip and plays it anew.
void BGMPlayer::PlayResultBGM() {
    if (!bgmPlayerSource) return;
    SetVolume();
    bgmPlayerSource->SetClip(resultBGM);
    bgmPlayerSource->Play();
    TracePlay("result", true);
}
