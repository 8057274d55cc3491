#include "screens/PopupMotion.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "util/LerpCurves.h"

using ferrow::LerpCurves;

void PopupMotion::Awake() {
    if (panel) rest = panel->anchoredPosition();
    if (dimmer) dimmerAlpha = dimmer->color().a;
}

void PopupMotion::Open() {
    // Opened again while on its way out: it comes back from where it is, as far as it has gone.
    const bool back = state == State::Closing;
    elapsed = back ? OpenSeconds * (1 - std::min(elapsed / CloseSeconds, 1.0f)) : 0;
    state = State::Opening;
    if (canvas) canvas->blocksRaycasts = true;
    if (!back) Place(-Travel, 0);
}

void PopupMotion::Close() {
    // Closed again while on its way out: it goes on from where it is.
    if (!canvas || !canvas->gameObject()->activeSelf() || state == State::Closing) return;
    // Closed while still opening: it goes from where it is, as long as it has come.
    elapsed = state == State::Opening ? CloseSeconds * (1 - std::min(elapsed / OpenSeconds, 1.0f)) : 0;
    state = State::Closing;
    canvas->blocksRaycasts = false;
}

void PopupMotion::Update() {
    if (state == State::Still) return;
    elapsed += engine::Time::unscaledDeltaTime();
    if (state == State::Opening) {
        const float t = std::min(elapsed / OpenSeconds, 1.0f);
        Place(-Travel * (1 - LerpCurves::HardInSoftOut10(t)), LerpCurves::HardInSoftOut10(t));
        if (t >= 1) state = State::Still;
        return;
    }
    const float t = std::min(elapsed / CloseSeconds, 1.0f);
    // The way in played backwards, so a popup closed while still opening turns back smoothly.
    Place(-Travel * LerpCurves::SoftInHardOut01(t), LerpCurves::SoftInHardOut10(t));
    if (t >= 1) Settle();
}

// The way out is over: put back at rest, then switched off.
void PopupMotion::Settle() {
    state = State::Still;
    Place(0, 1);
    if (canvas) {
        canvas->blocksRaycasts = true;
        canvas->gameObject()->SetActive(false);
    }
    if (dimmer) dimmer->gameObject()->SetActive(false);
}

void PopupMotion::OnDisable() {
    if (state == State::Still) return;
    // Switched off some other way (the scene goes, a test hides it at once): left at rest.
    state = State::Still;
    Place(0, 1);
    if (canvas) canvas->blocksRaycasts = true;
}

void PopupMotion::Place(float offset, float dimmerShare) {
    if (panel) panel->SetAnchoredPosition({rest.x, rest.y + offset});
    if (dimmer)
        dimmer->SetColor(dimmer->color().WithAlpha(dimmerAlpha * std::clamp(dimmerShare, 0.0f, 1.0f)));
}
