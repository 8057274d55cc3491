#pragma once
#include <vector>

#include "engine/core/SceneSystem.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine::ui {

class Canvas;
class Graphic;
class PointerHandler;

// The UI's pointer events, once per frame in the pointer phase: the primary pointer's window position
// becomes a world point through the main camera, and the top-most raycast-target graphic under it is
// hit (highest canvas first, then the graphic drawn last). The first live handler above the hit graphic
// takes the press. One that does not accept the pointer now (a button that is not interactable) takes
// nothing but still keeps it: what lies below never hears a tap that landed on a button, greyed out or
// not. A graphic without a handler blocks too (an overlay). A click is a release over the handler that
// took the press.
class EventSystem : public SceneSystem {
  public:
    struct Hit {
        Graphic* graphic = nullptr;         // what the pointer is over (nullptr: nothing)
        PointerHandler* handler = nullptr;  // who takes it (nullptr: nobody, though it may block)
    };

    explicit EventSystem(Scene& scene);
    void Step(FramePhase phase) override;

    Hit Raycast(Vector3 worldPoint);
    // The window point (pixels, origin top left) as a world point of the main camera; false without one.
    bool ScreenToWorld(Vector2 windowPoint, Vector3& world) const;

    PointerHandler* pressed() const { return pressedHandler; }
    PointerHandler* hovered() const { return hoveredHandler; }
    // Lets go of a handler that is going away.
    void Forget(PointerHandler* handler);

  private:
    static PointerHandler* HandlerOf(Graphic* graphic);
    void SetHovered(PointerHandler* handler);

    std::vector<Canvas*> stack;
    PointerHandler* pressedHandler = nullptr;
    PointerHandler* hoveredHandler = nullptr;
    Vector2 lastPosition{-1, -1};
    bool pointerSeen = false;
};

}  // namespace engine::ui
