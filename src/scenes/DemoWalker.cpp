/*
 * Moves the penguin each frame by direction, speed and elapsed time, and sends every change of
 * direction through Turn so that the penguin and the stored direction agree. Without a penguin,
 * Start and Update do nothing.
 */
#include "scenes/DemoWalker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "round/Penguin.h"

void DemoWalker::Start() {
    if (!penguin) return;
    penguin->Init();
    penguin->SetDir(moveDir);
    penguin->StartAni();
}

void DemoWalker::Turn(int newDir) {
    moveDir = newDir;
    penguin->SetDir(moveDir);
    if (engine::Trace::enabled()) engine::Trace::Line("DemoWalker.Turn").Field("dir", moveDir);
}

void DemoWalker::Update() {
    if (!penguin) return;
    using engine::Input;
    using engine::Key;
    if (Input::GetPointerDown() || Input::GetKeyDown(Key::Space) || Input::GetKeyDown(Key::GamepadA))
        Turn(-moveDir);
    engine::Transform* t = penguin->transform();
    engine::Vector3 p = t->localPosition();
    p.x += moveDir * speed * engine::Time::deltaTime();
    // The ends set a fixed direction instead of reversing it, so a click at the right end that
    // points the penguin outwards is undone in the same frame.
    if (p.x > halfRange) {
        p.x = halfRange;
        Turn(-1);
    } else if (p.x < -halfRange) {
        p.x = -halfRange;
        Turn(1);
    }
    t->SetLocalPosition(p);
}
