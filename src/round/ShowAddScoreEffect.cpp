#include "round/ShowAddScoreEffect.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "util/ObjectPool.h"

using engine::Color;
using engine::Vector3;

void ShowAddScoreEffect::Awake() {
    scoreTexts.reserve(2 * ScoresAtOnce);
    ferrow::ObjectPool::ReserveRoomIn(scoreParent, {scoreTextPool});
    // The routines of as many scores as may float at once get their frames now, while the scene is built,
    // rather than when one more score than ever before rises late in a round: made, never started, and
    // given back to the routines' frame pool.
    std::vector<engine::Routine> frames;
    frames.reserve(ScoresAtOnce);
    for (int i = 0; i < ScoresAtOnce; ++i) frames.push_back(ShowScore({}, 0));
}

void ShowAddScoreEffect::Init() {
    StopAllRoutines();
    for (engine::ui::Text* label : scoreTexts)
        if (scoreTextPool) scoreTextPool->Push(label->gameObject());
    scoreTexts.clear();
}

void ShowAddScoreEffect::ShowAddScore(Vector3 worldPosition, int score) {
    StartRoutine(ShowScore(worldPosition, score));
}

engine::Routine ShowAddScoreEffect::ShowScore(Vector3 worldPosition, int score) {
    engine::GameObject* obj = scoreTextPool ? scoreTextPool->Pop() : nullptr;
    if (!obj) co_return;
    engine::Transform* t = obj->transform();
    t->SetPosition(worldPosition);
    t->SetParent(scoreParent, true);
    t->SetAsLastSibling();  // the newest score draws over the older ones it lands on
    t->SetLocalScale(Vector3::one());
    auto* label = obj->GetComponent<engine::ui::Text>();
    auto* outline = obj->GetComponent<engine::ui::Outline>();
    if (!label) {
        scoreTextPool->Push(obj);
        co_return;
    }
    label->SetText("+ " + std::to_string(score));
    const Color labelColor = label->color().WithAlpha(1);
    label->SetColor(labelColor);
    const Color outlineColor = outline ? outline->effectColor().WithAlpha(1) : Color::clear();
    if (outline) outline->SetEffectColor(outlineColor);
    obj->SetActive(true);
    scoreTexts.push_back(label);

    const Vector3 target = worldPosition + Vector3{0, 0.5f, 0};
    float elapsed = 0;
    do {
        while (isPause) co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime();
        const float f = std::clamp(elapsed / 2.0f, 0.0f, 1.0f);
        label->SetColor(labelColor.WithAlpha(1 - f));
        if (outline) outline->SetEffectColor(outlineColor.WithAlpha(1 - f));
        t->SetPosition(worldPosition + (target - worldPosition) * f);
        co_await engine::NextFrame{};
    } while (elapsed < 2.0f);

    scoreTexts.erase(std::remove(scoreTexts.begin(), scoreTexts.end(), label), scoreTexts.end());
    scoreTextPool->Push(obj);
}
