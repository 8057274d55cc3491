/*
 * Attaches a traced click handler to a button, or logs an error if the button is missing.
 */
#include "screens/ScreenButton.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/ui/Button.h"

void ScreenButton::AddClick(engine::ui::Button* button, std::string_view screen, std::string_view field,
                            std::function<void()> action) {
    if (!button) {
        engine::Log::Error("[" + std::string(screen) + "]" + std::string(field) + " is not wired.");
        return;
    }
    // The handler outlives this call, so it keeps its own copies of the names rather than the
    // string views.
    button->onClick.Add(
        [event = std::string(screen) + ".Click", name = std::string(field), action = std::move(action)] {
            // Traced before the action, so the click precedes any lines the action writes.
            if (engine::Trace::enabled()) engine::Trace::Line(event).Field("button", name);
            action();
        });
}
