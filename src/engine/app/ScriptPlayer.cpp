/*
 * Plays a list of timed actions as input events, one frame at a time. BeginFrame queues the
 * releases the previous frame left in pending, advances the clock and sends each due action
 * through Queue, which may leave new releases behind. EndFrame traces what the frame played and
 * then, if actions were ever added, drops the played ones. The two take turns, because EndFrame
 * works on the range of indexes that BeginFrame sets.
 */
#include "engine/app/ScriptPlayer.h"

#include "engine/app/InputScript.h"
#include "engine/core/Format.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/render/Screen.h"

namespace engine {

ScriptPlayer::ScriptPlayer(std::vector<ScriptAction> list) : actions(std::move(list)) {
    pending.reserve(8);
}

// Keeps the list sorted, which BeginFrame relies on when it stops at the first action not yet due.
// After an action at 2.0, one added at 1.5 is played at 2.0. With an empty list the time stays as
// given, and if it has already passed the action plays in the next BeginFrame.
void ScriptPlayer::Add(const ScriptAction& action) {
    live = true;
    actions.push_back(action);
    if (actions.size() > 1 && actions.back().time < actions[actions.size() - 2].time)
        actions.back().time = actions[actions.size() - 2].time;
}

InputEvent ScriptPlayer::At(InputEvent::Type type, const ScriptAction& a) const {
    // Script points are pixels of the default window; put them on the same spot of today's window.
    const Vector2 p = InputScript::ToWindow({a.x, a.y}, window);
    InputEvent e;
    e.type = type;
    e.x = p.x;
    e.y = p.y;
    return e;
}

void ScriptPlayer::Queue(const ScriptAction& a) {
    using T = ScriptAction::Type;
    using E = InputEvent::Type;
    switch (a.type) {
        case T::Click:
            Input::Queue(At(E::PointerMove, a));
            Input::Queue(At(E::PointerDown, a));
            // The release is mapped to the window now, so a "window" action before the next frame
            // does not move it away from its press.
            pending.push_back(At(E::PointerUp, a));
            break;
        case T::Down:
            Input::Queue(At(E::PointerMove, a));
            Input::Queue(At(E::PointerDown, a));
            break;
        case T::Up:
            Input::Queue(At(E::PointerUp, a));
            break;
        case T::Move:
            Input::Queue(At(E::PointerMove, a));
            break;
        case T::Key: {
            InputEvent down;
            down.type = E::KeyDown;
            down.key = a.key;
            Input::Queue(down);
            InputEvent up = down;
            up.type = E::KeyUp;
            pending.push_back(up);
            break;
        }
        case T::Press:
        case T::Release: {
            InputEvent change;
            change.type = a.type == T::Press ? E::KeyDown : E::KeyUp;
            change.key = a.key;
            Input::Queue(change);
            break;
        }
        case T::Window:
            // Only points queued from here on use the new size.
            window = {a.x, a.y};
            if (followWindow) Screen::SetSize(a.x, a.y);
            break;
        case T::Focus: {
            InputEvent focus;
            focus.type = a.focusIn ? E::FocusGained : E::FocusLost;
            Input::Queue(focus);
            break;
        }
        case T::Quit:
            break;
    }
}

bool ScriptPlayer::BeginFrame(double dt) {
    // Old releases go first, so a key clicked again in this frame is released before it is
    // pressed. The list must be emptied before Queue adds this frame's releases to it.
    for (const InputEvent& e : pending) Input::Queue(e);
    pending.clear();
    elapsed += dt;
    playedFrom = next;
    // A frame takes what falls due before its end; a tiny tolerance keeps "1.0" in the 60th frame.
    const double due = elapsed + 1e-9;
    while (next < actions.size() && actions[next].time <= due) {
        // next moves on before the quit check, so the quit itself belongs to the range that
        // EndFrame traces.
        const ScriptAction& a = actions[next++];
        if (a.type == ScriptAction::Type::Quit) {
            Log::Info(Format("script: quit at line {0}", a.line));
            return false;
        }
        Queue(a);
    }
    return true;
}

void ScriptPlayer::EndFrame() {
    if (Trace::enabled()) TracePlayed();
    // A script written while it plays forgets what it has played, so a day of it takes no more memory
    // than a minute; the list keeps its capacity and stops allocating once warm.
    if (live && next > 0) {
        actions.erase(actions.begin(), actions.begin() + static_cast<std::ptrdiff_t>(next));
        next = 0;
    }
    playedFrom = next;
}

void ScriptPlayer::TracePlayed() const {
    // Must run before EndFrame erases the played actions, as the erase shifts these indexes.
    for (size_t i = playedFrom; i < next; ++i) {
        const ScriptAction& a = actions[i];
        Trace::Line line("Script.Action");
        line.Field("line", a.line);
        if (a.type == ScriptAction::Type::Key || a.type == ScriptAction::Type::Press ||
            a.type == ScriptAction::Type::Release)
            line.Field("key", KeyName(a.key));
        else if (a.type == ScriptAction::Type::Focus)
            line.Field("focus", a.focusIn ? "in" : "out");
        else if (a.type != ScriptAction::Type::Quit)
            line.Field("x", a.x).Field("y", a.y);
    }
}

}  // namespace engine
