/*
 * Makes the event system, if the scene has one, drop its pressed and hovered pointers to this
 * handler.
 */
#include "engine/ui/PointerHandler.h"

#include "engine/core/Scene.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {

void PointerHandler::LeaveSystems() {
    if (auto* events = scene()->FindSystem<EventSystem>()) events->Forget(this);
}

}  // namespace engine::ui
