#include "engine/app/ScriptPlayer.h"

#include <algorithm>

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

InputEvent ScriptPlayer::At(InputEvent::Type type, const ScriptAction& a) const {
    // Script points are pixels of the default window; put them on the same spot of today's window,
    // where the game's view is scaled to fit (letterboxed or pillarboxed).
    float w = Screen::width(), h = Screen::height();
    float scale = std::min(w / InputScript::referenceWidth, h / InputScript::referenceHeight);
    float ox = (w - InputScript::referenceWidth * scale) * 0.5f;
    float oy = (h - InputScript::referenceHeight * scale) * 0.5f;
    InputEvent e;
    e.type = type;
    e.x = ox + a.x * scale;
    e.y = oy + a.y * scale;
    return e;
}

void ScriptPlayer::Queue(const ScriptAction& a) {
    using T = ScriptAction::Type;
    using E = InputEvent::Type;
    switch (a.type) {
        case T::Click:
            Input::Queue(At(E::PointerMove, a));
            Input::Queue(At(E::PointerDown, a));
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
    for (const InputEvent& e : pending) Input::Queue(e);
    pending.clear();
    elapsed += dt;
    playedFrom = next;
    // A frame takes what falls due before its end; a tiny tolerance keeps "1.0" in the 60th frame.
    const double due = elapsed + 1e-9;
    while (next < actions.size() && actions[next].time <= due) {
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
    if (!Trace::enabled()) return;
    for (size_t i = playedFrom; i < next; ++i) {
        const ScriptAction& a = actions[i];
        Trace::Line line("Script.Action");
        line.Field("line", a.line);
        if (a.type == ScriptAction::Type::Key)
            line.Field("key", KeyName(a.key));
        else if (a.type == ScriptAction::Type::Focus)
            line.Field("focus", a.focusIn ? "in" : "out");
        else if (a.type != ScriptAction::Type::Quit)
            line.Field("x", a.x).Field("y", a.y);
    }
    playedFrom = next;
}

}  // namespace engine
