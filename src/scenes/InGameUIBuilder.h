#pragma once

namespace engine {
class Scene;
}
class Board;
class InGameUI;

// The in-round display: a top bar with pause, the score, the balance and exit; the three skill buttons
// with their prices along a bar at the bottom; the invisible full-screen turn button under everything;
// and the playfield's markers, so the board fills the space between the two bars. Both canvases start
// inactive: only InGameUI::Show (the title's start button) brings them up. The title screen is wired later.
// Over each skill button a ring shows the time its skill still runs, read from `board` (none without one).
InGameUI* BuildInGameUI(engine::Scene& scene, const Board* board = nullptr);

namespace InGameUIBuilder {
constexpr int SortingOrder = 20;  // the skill canvas draws one above
}
