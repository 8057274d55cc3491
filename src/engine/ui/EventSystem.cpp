#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace engine::ui {

EventSystem::EventSystem(Scene& scene) : SceneSystem(scene) {
    stack.reserve(32);
}

bool EventSystem::ScreenToWorld(Vector2 windowPoint, Vector3& world) const {
    Camera* camera = scene().System<RenderWorld>().camera();
    if (!camera || Screen::width() <= 0 || Screen::height() <= 0) return false;  // a minimised window
    world = camera->ScreenToWorld(windowPoint, Screen::width(), Screen::height());
    return true;
}

PointerHandler* EventSystem::HandlerOf(Graphic* graphic) {
    for (Transform* t = graphic->transform(); t; t = t->parent())
        for (const auto& c : t->gameObject()->components())
            if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && h->isActiveAndEnabled()) return h;
    return nullptr;
}

EventSystem::Hit EventSystem::Raycast(Vector3 worldPoint) {
    scene().System<CanvasRegistry>().TopFirst(stack);
    for (Canvas* canvas : stack) {
        if (!canvas->blocksRaycasts) continue;
        const std::vector<Graphic*>& graphics = canvas->GatherGraphics();
        for (size_t i = graphics.size(); i-- > 0;) {
            Graphic* g = graphics[i];
            if (!g->raycastTarget || !g->Raycast(worldPoint)) continue;
            return {g, HandlerOf(g)};
        }
    }
    return {};
}

void EventSystem::SetHovered(PointerHandler* handler) {
    if (handler == hoveredHandler) return;
    PointerHandler* old = hoveredHandler;
    hoveredHandler = handler;
    if (old) old->OnPointerExit();
    if (handler) handler->OnPointerEnter();
}

void EventSystem::Step(FramePhase phase) {
    if (phase != FramePhase::Pointer) return;
    // Root canvases follow the camera before anyone reads a UI element's world position this frame
    // (a canvas made before the camera is placed here in the first frame).
    for (Canvas* c : scene().System<CanvasRegistry>().all()) c->UpdatePlacement();
    Vector2 position = Input::pointerPosition();
    bool down = Input::GetPointerDown(), up = Input::GetPointerUp();
    // Until the pointer first moves or presses, it is over nothing (no hover at the window's corner).
    bool changed = down || up || !pointerSeen || !(position == lastPosition);
    if (!changed) return;
    lastPosition = position;
    if (!pointerSeen && !down && !up && position == Vector2{0, 0}) return;
    pointerSeen = true;

    Vector3 world;
    Hit hit = ScreenToWorld(position, world) ? Raycast(world) : Hit{};
    SetHovered(hit.handler);
    if (up && pressedHandler) {
        // Handlers may change the scene; the pressed one is let go first.
        PointerHandler* released = pressedHandler;
        pressedHandler = nullptr;
        released->OnPointerUp();
        if (released == hit.handler && released->isActiveAndEnabled() && released->acceptsPointer())
            released->OnPointerClick();
    }
    if (down) {
        // A handler that does not take the pointer now (a greyed-out button) still keeps the press.
        const bool takes = hit.handler && hit.handler->isActiveAndEnabled() && hit.handler->acceptsPointer();
        pressedHandler = takes ? hit.handler : nullptr;
        if (pressedHandler) pressedHandler->OnPointerDown();
    }
}

void EventSystem::Forget(PointerHandler* handler) {
    if (pressedHandler == handler) pressedHandler = nullptr;
    if (hoveredHandler == handler) hoveredHandler = nullptr;
}

}  // namespace engine::ui
