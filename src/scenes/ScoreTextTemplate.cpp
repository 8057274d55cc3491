#include "scenes/ScoreTextTemplate.h"

#include "engine/core/Scene.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

engine::GameObject::Builder ScoreTextTemplate() {
    return [](engine::Scene& s, engine::Transform* parent) {
        engine::GameObject* o = s.CreateObjectWith<engine::ui::RectTransform>("ScoreText", parent);
        o->transformAs<engine::ui::RectTransform>()->SetSizeDelta({360, 90});
        auto* text = o->AddComponent<engine::ui::Text>();
        text->SetFont("bold");
        // Small enough that the dozen afloat late in a round stack up beside the penguin, not over the field.
        text->SetFontSize(64);
        text->SetColor(engine::Color::Bytes(255, 226, 96));
        text->raycastTarget = false;
        // A dozen may float at once late in a round, each for two seconds: drawn from the face's digits
        // rather than each keeping pictures of its own.
        text->SetFleeting(true);
        auto* outline = o->AddComponent<engine::ui::Outline>();
        outline->SetEffectColor(engine::Color::Bytes(28, 29, 79));
        outline->SetEffectDistance({7, 7});
        // The floating score fades its outline itself, at the label's pace; multiplied by the label's alpha
        // as well, the outline would thin out first and a newer score over an older one would show the
        // older one's letters through its own.
        outline->useGraphicAlpha = false;
        auto* shadow = o->AddComponent<engine::ui::Shadow>();
        shadow->SetEffectColor(engine::Color::Bytes(12, 12, 40, 150));
        shadow->SetEffectDistance({3, -6});
        return o;
    };
}
