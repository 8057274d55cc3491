/*
 * Ties the round's events to their clips; the base Awake comes first, so the sound option is
 * subscribed to even when inGame is null.
 */
#include "control/InGameSFXPlayer.h"

#include "control/InGame.h"

void InGameSFXPlayer::Awake() {
    OneShotSFXPlayer::Awake();
    if (!inGame) return;
    inGame->HitCoinEvt.Add(this, &InGameSFXPlayer::HitCoinCallback);
    inGame->HitFishEvt.Add(this, &InGameSFXPlayer::HitFishCallback);
    inGame->HitBombEvt.Add(this, &InGameSFXPlayer::HitBombCallback);
    inGame->FallingPenguinEvt.Add(this, &InGameSFXPlayer::FallingPenguinCallback);
    inGame->UseSkillEvt.Add(this, &InGameSFXPlayer::UseSkillCallback);
}
