#include "control/FeedbackSFXPlayer.h"

#include "control/InGame.h"
#include "control/SourceVolume.h"
#include "data/SaveDatas.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Trace.h"
#include "engine/ui/Button.h"
#include "round/Tiles.h"
#include "screens/InGameScorePopupUI.h"
#include "screens/TitleUI.h"

void FeedbackSFXPlayer::Awake() {
    soundOptionSubscription = SaveDatas::Instance().ChangeSoundOptionEvt.Subscribe(
        this, &FeedbackSFXPlayer::ChangeSoundOptionCallback);
    // A button answers as the finger goes down, when it can be used.
    for (engine::ui::Button* b : clickButtons)
        if (b) b->onPress.Add(this, [this] { Play(clickSFX, nullptr); });
    if (tiles) tiles->StartDropTileEvt.Add(this, [this](int) { Play(tileWarningSFX, "tile_warning"); });
    if (inGame) inGame->ChangeDifficultyEvt.Add(this, [this](int) { Play(gradeUpSFX, "grade_up"); });
    if (titleUI) titleUI->getRewardEvt.Add(this, [this] { Play(rewardSFX, "reward"); });
    if (scorePopupUI) scorePopupUI->newBestShownEvt.Add(this, [this] { Play(newBestSFX, "new_best"); });
}

void FeedbackSFXPlayer::ChangeSoundOptionCallback() {
    SourceVolume::Apply(sfxPlayerSource, sfxVolume, "FeedbackSFXPlayer.Volume", true);
}

// A one-shot, over whatever sounds; traced by name (a click is traced as the button's click already).
void FeedbackSFXPlayer::Play(const engine::AudioClip* clip, const char* name) {
    if (!sfxPlayerSource) return;
    SourceVolume::Apply(sfxPlayerSource, sfxVolume, "FeedbackSFXPlayer.Volume", false);
    sfxPlayerSource->PlayOneShot(clip);
    if (name && engine::Trace::enabled()) engine::Trace::Line("FeedbackSFXPlayer.Play").Field("clip", name);
}
