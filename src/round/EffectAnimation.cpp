/*
 * Turns the time since the object was enabled into a frame, a size and an opacity, restarting on
 * each enable and stopping the clock during a pause.
 */
#include "round/EffectAnimation.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

void EffectAnimation::OnEnable() {
    elapsed = 0;
    Show();
}

void EffectAnimation::Update() {
    if (pauseFlag && *pauseFlag) return;
    elapsed += engine::Time::deltaTime();
    Show();
}

void EffectAnimation::Show() {
    if (!target || frames.empty() || duration <= 0) return;
    const float f = std::clamp(elapsed / duration, 0.0f, 1.0f);
    // Most of the show goes to the first frames; the last one lingers as it fades.
    const float shaped = 1.0f - (1.0f - f) * (1.0f - f);
    // Halfway through, shaped is 0.75, so 8 frames give index 6. The min keeps the index valid
    // when shaped reaches 1.
    const size_t index =
        std::min(frames.size() - 1, static_cast<size_t>(shaped * static_cast<float>(frames.size())));
    target->SetSprite(frames[index]);
    const float grow = 0.85f + 0.3f * shaped;
    target->transform()->SetLocalScale({grow, grow, 1});
    // Opaque for the first 70 percent, then fading: f = 0.85 gives 0.5.
    const float alpha = f < 0.7f ? 1.0f : std::max(0.0f, 1.0f - (f - 0.7f) / 0.3f);
    engine::Color c = target->color();
    c.a = alpha;
    target->SetColor(c);
}
