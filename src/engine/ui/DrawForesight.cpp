#include "engine/ui/DrawForesight.h"

#include <vector>

#include "engine/core/Foreseeable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {
namespace {
constexpr float logicStep = 1.0f / 60.0f;  // animations move a frame of game time at a time
constexpr int deepest = 64;
}  // namespace

void DrawForesight::Collect(Scene& scene, DrawList& list) {
    list.Clear();
    list.SetAhead(true);
    // What hidden objects fill in only when first shown (localized labels) is filled in first.
    for (const auto& object : scene.objects())
        for (const auto& c : object->components())
            if (auto* f = dynamic_cast<Foreseeable*>(c.get())) f->Foresee();
    for (const auto& object : scene.objects())
        if (auto* canvas = object->GetComponent<Canvas>(); canvas && canvas->madeAhead) {
            // A canvas never shown yet has not been placed in front of the camera.
            canvas->UpdatePlacement();
            Walk(object->transform(), object->transform(), list, 0);
        }
}

void DrawForesight::Walk(Transform* t, Transform* root, DrawList& list, int depth) {
    if (depth > deepest) return;
    GameObject* o = t->gameObject();
    // A nested canvas is walked on its own.
    if (t != root && o->GetComponent<Canvas>()) return;
    // An animated object is gathered at each of its scales, then put back as it was.
    std::vector<Vector3> scales;
    if (const auto* animator = o->GetComponent<Animator>()) animator->ForeseeScales(logicStep, scales);
    const Vector3 rest = t->localScale();
    scales.insert(scales.begin(), rest);
    for (std::size_t i = 0; i < scales.size(); ++i) {
        if (i > 0 && (scales[i] - rest).sqrMagnitude() < 1e-8f) continue;
        if (i > 0) t->SetLocalScale(scales[i]);
        const bool posing = list.posing();
        if (i > 0) list.SetPosing(true);
        for (const auto& c : o->components())
            if (auto* g = dynamic_cast<Graphic*>(c.get())) g->AddDraws(list, 1);
        for (int k = 0; k < t->childCount(); ++k) Walk(t->GetChild(k), root, list, depth + 1);
        list.SetPosing(posing);
    }
    t->SetLocalScale(rest);
}

}  // namespace engine::ui
