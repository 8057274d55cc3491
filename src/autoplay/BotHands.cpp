/*
 * Turns the bot's wishes into script actions and feeds them to an input player, so the game
 * receives them as scripted input. BeginFrame fixes the time that the frame's actions carry; Tap,
 * Key and Focus build an action and pass it to Play, which queues it and, when there is a
 * recorder, writes the same action to the recording. Tap first looks for a point where the target
 * would really receive the click.
 */
#include "autoplay/BotHands.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "autoplay/ScriptRecorder.h"
#include "engine/app/InputScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/RandomStream.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

using engine::Vector2;

void BotHands::BeginFrame(double dt) {
    // Half a frame in: a recorded time then falls inside the same frame when the script is played again,
    // whatever the rounding of the written number.
    actionTime = player.clock() + dt * 0.5;
    // Kept for Quit, which runs after the last frame and has no dt of its own.
    frameDt = dt;
    ++sinceAction;
}

void BotHands::Play(engine::ScriptAction action) {
    action.time = actionTime;
    // The count rises with or without a recorder, so the first action is numbered HeaderLines + 1
    // either way.
    action.line = ScriptRecorder::HeaderLines + static_cast<int>(++count);
    player.Add(action);
    if (recorder) recorder->Write(action);
    sinceAction = 0;
}

bool BotHands::Reaches(Vector2 windowPoint, const engine::ui::PointerHandler* target) const {
    auto* events = scene.FindSystem<engine::ui::EventSystem>();
    engine::Vector3 world;
    if (!events || !events->ScreenToWorld(windowPoint, world)) return false;
    // A handler lying over the target at this point makes the answer false, so a covered button is
    // not clicked through.
    return events->Raycast(world).handler == target;
}

// False means that nothing was played, and the caller may try something else. A hidden target, a
// missing camera or four unreachable spots all end that way.
bool BotHands::Tap(const engine::ui::PointerHandler* target, float share) {
    if (!target || !target->gameObject()->activeInHierarchy()) return false;
    const auto* rect = target->gameObject()->transformAs<engine::ui::RectTransform>();
    const engine::Camera* camera = scene.System<engine::RenderWorld>().camera();
    if (!rect || !camera) return false;
    std::array<engine::Vector3, 4> corners;
    rect->GetWorldCorners(corners);
    const float w = engine::Screen::width(), h = engine::Screen::height();
    const Vector2 a = camera->WorldToScreen(corners[0], w, h), c = camera->WorldToScreen(corners[2], w, h);
    // Corners 0 and 2 lie opposite each other; taking minimum and maximum works whichever way the
    // screen's axes run.
    const Vector2 low{std::min(a.x, c.x), std::min(a.y, c.y)}, high{std::max(a.x, c.x), std::max(a.y, c.y)};
    // The share shrinks the area around the middle: a button 100 wide with a share of 0.6 gives a
    // half of 30, so spots fall within 30 of the middle.
    const Vector2 middle = (low + high) * 0.5f, half = (high - low) * (0.5f * share);
    // A few spots a finger might land on, then the middle; the spot is a whole script pixel, so the
    // recorded line says exactly where it went.
    for (int attempt = 0; attempt < 4; ++attempt) {
        Vector2 spot = middle;
        if (attempt < 3)
            spot = {middle.x + half.x * (random.Value01() * 2 - 1),
                    middle.y + half.y * (random.Value01() * 2 - 1)};
        Vector2 p = engine::InputScript::FromWindow(spot);
        p = {std::clamp(std::round(p.x), 0.0f, engine::InputScript::referenceWidth),
             std::clamp(std::round(p.y), 0.0f, engine::InputScript::referenceHeight)};
        // The test uses the rounded and clamped point turned back into window coordinates, because
        // that is the point played, not the spot first drawn.
        if (!Reaches(engine::InputScript::ToWindow(p), target)) continue;
        engine::ScriptAction click;
        click.type = engine::ScriptAction::Type::Click;
        click.x = p.x;
        click.y = p.y;
        Play(click);
        return true;
    }
    return false;
}

// Unlike Tap, this plays the key without checking that anything is there to receive it.
void BotHands::Key(engine::Key key) {
    engine::ScriptAction press;
    press.type = engine::ScriptAction::Type::Key;
    press.key = key;
    Play(press);
}

void BotHands::Focus(bool in) {
    engine::ScriptAction focus;
    focus.type = engine::ScriptAction::Type::Focus;
    focus.focusIn = in;
    Play(focus);
}

void BotHands::Quit() {
    if (!recorder) return;
    engine::ScriptAction quit;
    quit.type = engine::ScriptAction::Type::Quit;
    // The last actionTime belongs to a frame already begun, so the time is worked out anew from
    // the player's clock. The action bypasses Play: it is only recorded, since the run is over.
    quit.time = player.clock() + frameDt * 0.5;
    quit.line = ScriptRecorder::HeaderLines + static_cast<int>(count + 1);
    recorder->Write(quit);
}
