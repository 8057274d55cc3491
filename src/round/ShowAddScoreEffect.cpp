#include "round/ShowAddScoreEffect.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "round/Penguin.h"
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
    StartRoutine(ShowScore(StartOf(worldPosition, score), score));
}

namespace {
// "+ " and the digits.
int CharactersOf(int score) {
    int n = 3;
    for (int v = score; v >= 10 || v <= -10; v /= 10) ++n;
    return n;
}
// A digit of the template's bold face is about this wide and a line this tall, in font sizes.
constexpr float CharacterWidth = 0.58f, LineHeight = 0.92f;
}  // namespace

Vector3 ShowAddScoreEffect::BoxOf(int characters) const {
    const engine::ui::Text* text = nullptr;
    if (scoreTextPool && scoreTextPool->templateItem)
        text = scoreTextPool->templateItem->GetComponent<engine::ui::Text>();
    const float size = text ? static_cast<float>(text->fontSize()) : 0;
    const float toWorld = scoreParent ? scoreParent->lossyScale().y : 1;
    return {characters * size * CharacterWidth * toWorld, size * LineHeight * toWorld, 0};
}

Vector3 ShowAddScoreEffect::StartOf(Vector3 worldPosition, int score) const {
    if (!penguin) return worldPosition;
    const Vector3 box = BoxOf(CharactersOf(score));
    const Vector3 body = penguin->transform()->position();
    const float half = Penguin::PixelSize.x * std::abs(penguin->transform()->lossyScale().x) * 0.5f;
    // Beside the penguin, where it comes from; where the view ends on that side, on the other one.
    float left = -1e9f, right = 1e9f;
    if (const auto* rect =
            scoreParent ? dynamic_cast<const engine::ui::RectTransform*>(scoreParent) : nullptr) {
        std::array<Vector3, 4> corners;
        rect->GetWorldCorners(corners);
        left = corners[0].x;
        right = corners[2].x;
    }
    const float gap = half + box.x * 0.5f;
    float side = penguin->dir > 0 ? -1.0f : 1.0f;
    if (body.x + side * gap - box.x * 0.5f < left || body.x + side * gap + box.x * 0.5f > right) side = -side;
    Vector3 start{std::clamp(body.x + side * gap, left + box.x * 0.5f, right - box.x * 0.5f), body.y,
                  worldPosition.z};
    // Stepped up, a line at a time, from every text it would land on (each pass clears one more at
    // least, so as many passes as there are texts do).
    const float line = box.y * 0.999f;  // a text a line up touches this one, but is not on it
    for (size_t pass = 0; pass <= scoreTexts.size(); ++pass) {
        bool moved = false;
        for (const engine::ui::Text* other : scoreTexts) {
            const Vector3 at = other->transform()->position();
            const float width = (box.x + BoxOf(static_cast<int>(other->text().size())).x) * 0.5f;
            if (std::abs(at.x - start.x) < width && std::abs(at.y - start.y) < line) {
                start.y = at.y + box.y;
                moved = true;
            }
        }
        if (!moved) break;
    }
    return start;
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
