#include "screens/ClickProcessor.h"

#include "data/UtcClock.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"

using engine::Input;

void ClickProcessor::Update() {
    engine::Vector2 window = Input::pointerPosition();
    const engine::Vector3 position{window.x, engine::Screen::height() - window.y, 0};

    if (Input::GetPointer()) {
        if (!isProcPress) {
            pressTime += engine::Time::deltaTime();
            if (pressTime >= checkPressTime) {
                isProcPress = true;
                PressEvt.Raise(position);
            }
        }
        // The first drag comes with the press itself, later ones only when the pointer moves.
        if (isProcPress && position != prevDragPosition) {
            prevDragPosition = position;
            DragEvt.Raise(position);
        }
    }

    if (Input::GetPointerDown()) {
        lastDownTimeB = lastDownTimeA;
        lastDownTimeA = UtcClock::NowTicks();
        double gapMilliseconds = static_cast<double>(lastDownTimeA - lastDownTimeB) / 10000.0;
        if (gapMilliseconds < checkDoubleClickTime * 1000.0) {
            isProcDoubleClick = true;
            DoubleClickEvt.Raise(position);
        } else if (lastDownTimeB > 0) {
            isProcClick = true;
            ClickEvt.Raise(position);
        }
        // The very first pointer-down says nothing yet: its click, if it is one, comes at the release.
    }

    if (Input::GetPointerUp()) {
        if (!isProcPress && !isProcDoubleClick && !isProcClick) ClickEvt.Raise(position);
        pressTime = 0;
        isProcPress = isProcDoubleClick = isProcClick = false;
        prevDragPosition = {-1, -1, -1};
        UpEvt.Raise(position);
    }
}
