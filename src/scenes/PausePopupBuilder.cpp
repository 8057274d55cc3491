/*
 * Builds the pause popup in two parts: a canvas holding the panel, picture and resume button, and
 * a separate object with the component that is wired to that canvas and button.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "scenes/PopupBuilders.h"
#include "scenes/ScreenKit.h"
#include "screens/InGamePausePopupUI.h"

InGamePausePopupUI* BuildPausePopup(engine::Scene& scene) {
    engine::Scene::BuildScope build(scene);
    ScreenKit::PopupParts parts = ScreenKit::Popup(scene, "PausePopup", {820, 780}, "pause_title");
    ScreenKit::Picture(scene, "Penguin", parts.panel, "penguin_run1", {0.5f, 1}, {0, -290}, {186, 160});
    auto* popup = scene.CreateObject("InGamePausePopupUI")->AddComponent<InGamePausePopupUI>();
    // The round subscribes each time it pauses and unsubscribes as it resumes: room made now, not in play.
    popup->resumeButtonEvt.Reserve(1);
    popup->Wire(parts.canvas, parts.background);
    popup->resumeButton = ScreenKit::PillButton(scene, "ResumeButton", parts.panel, {0.5f, 0}, {0, 90},
                                                {560, 170}, "ui_icon_play", "pause_resume", 64);
    // Switched off last, with its contents in place. Only the canvas is deactivated here, not the
    // object carrying the popup component.
    parts.canvas->gameObject()->SetActive(false);
    return popup;
}
