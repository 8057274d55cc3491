#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Vector3.h"

// Turns the primary pointer (the left mouse button or the first touch) into gestures: a long press,
// dragging while a long press is held, a click, a double click and the release. Positions are window
// pixels with the origin at the lower-left corner, z = 0. The game itself listens to none of them; it is
// a tool kept ready for screens that want gestures.
class ClickProcessor : public engine::Behaviour {
  public:
    using PressFunction = std::function<void(engine::Vector3 mousePosition)>;
    using DragFunction = std::function<void(engine::Vector3 mousePosition)>;
    using ClickFunction = std::function<void(engine::Vector3 mousePosition)>;

    float checkPressTime = 0.5f;
    float checkDoubleClickTime = 0.4f;

    engine::Event<engine::Vector3> PressEvt;
    engine::Event<engine::Vector3> DragEvt;
    engine::Event<engine::Vector3> DoubleClickEvt;
    engine::Event<engine::Vector3> ClickEvt;
    engine::Event<engine::Vector3> UpEvt;

    float pressTime = 0;
    bool isProcPress = false;
    bool isProcDoubleClick = false;
    bool isProcClick = false;
    // Wall-clock moments (UTC ticks) of the latest pointer-down and the one before; 0 before there was one.
    std::int64_t lastDownTimeA = 0;
    std::int64_t lastDownTimeB = 0;
    engine::Vector3 prevDragPosition{-1, -1, -1};

    void Update() override;
};
