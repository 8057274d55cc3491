/*
 * Controls how the penguin looks: a looping run animation, a mirrored scale for facing, two skill
 * overlays and a dead pose. Init restores the upright, right-scaled state, and StartAni then
 * launches the loop, which runs until Die stops it. Pausing holds the current pose without ending
 * the routine.
 */
#include "round/Penguin.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "util/WaitForSecondsAndCondition.h"

using engine::Vector3;

Vector3 Penguin::GetSize() const {
    // The x scale alone is applied to all three axes: at 2, the size is 9.3 by 8 by 0.02.
    float scale = sprRenderer ? sprRenderer->transform()->localScale().x : 1.0f;
    return PixelSize * scale;
}

void Penguin::Init() {
    transform()->SetLocalRotation(engine::Quaternion::identity());
    transform()->SetLocalScale(Vector3::one());
    isLive = true;
    // Must agree with the scale of one set above, since SetDir skips a direction equal to dir.
    dir = 1;
    if (skillEffectSpeed) skillEffectSpeed->gameObject()->SetActive(false);
    if (skillEffectShield) skillEffectShield->gameObject()->SetActive(false);
}

void Penguin::StartAni() {
    StartRoutine(Animation());
}

engine::Routine Penguin::Animation() {
    for (;;) {
        if (isPause) {
            // Yielding a frame keeps the endless loop from blocking the game while paused.
            co_await engine::NextFrame{};
            continue;
        }
        // The index advances before it is used, so from 0 the sprites shown are 1, 2, 1, 0 and
        // round again.
        aniFrameIdx = (aniFrameIdx + 1) % static_cast<int>(animationSpriteFrame.size());
        ShowSprite(animationSpriteFrame[static_cast<size_t>(aniFrameIdx)]);
        co_await WaitForSecondsAndCondition(0.05f, [this] { return !isPause; });
    }
}

void Penguin::ShowSprite(int spriteIndex) {
    if (sprRenderer && spriteIndex >= 0 && spriteIndex < static_cast<int>(penguinAniSprites.size()))
        sprRenderer->SetSprite(penguinAniSprites[static_cast<size_t>(spriteIndex)]);
}

void Penguin::SetDir(int newDir) {
    // Needed because turning negates x: a repeated -1 would otherwise flip the penguin back.
    if (newDir == dir) return;
    dir = newDir;
    Vector3 s = transform()->localScale();
    s.x = dir < 1 ? -s.x : std::fabs(s.x);
    transform()->SetLocalScale(s);
}

void Penguin::SetActiveSkillEffect(SkillType skillType, bool isActiveEffect) {
    switch (skillType) {
        case SkillType::Speed:
            if (skillEffectSpeed) skillEffectSpeed->gameObject()->SetActive(isActiveEffect);
            break;
        case SkillType::Shield:
            if (skillEffectShield) skillEffectShield->gameObject()->SetActive(isActiveEffect);
            break;
        default:
            break;
    }
}

void Penguin::Die() {
    isLive = false;
    // Stopped before the dead pose is set, so the run loop cannot draw over it.
    StopAllRoutines();
    ShowSprite(3);
    if (skillEffectSpeed) skillEffectSpeed->gameObject()->SetActive(false);
    if (skillEffectShield) skillEffectShield->gameObject()->SetActive(false);
}
