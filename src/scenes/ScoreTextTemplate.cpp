#include "scenes/ScoreTextTemplate.h"

#include "engine/core/Scene.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

engine::GameObject::Builder ScoreTextTemplate() {
    return [](engine::Scene& s, engine::Transform* parent) {
        engine::GameObject* o = s.CreateObjectWith<engine::ui::RectTransform>("ScoreText", parent);
        o->transformAs<engine::ui::RectTransform>()->SetSizeDelta({420, 110});
        auto* text = o->AddComponent<engine::ui::Text>();
        text->SetFont("bold");
        text->SetFontSize(72);
        text->SetColor(engine::Color::Bytes(255, 226, 96));
        text->raycastTarget = false;
        auto* outline = o->AddComponent<engine::ui::Outline>();
        outline->SetEffectColor(engine::Color::Bytes(28, 29, 79));
        outline->SetEffectDistance({5, 5});
        return o;
    };
}
