#pragma once

namespace engine {
class Scene;
}
class Board;
class InGame;
class InGameUI;
class PopupUIManager;

// The round controller, wired to the display it listens to, the popups it opens and the board it drives.
// It switches the board off when it wakes; showing the display starts a round.
InGame* BuildRoundController(engine::Scene& scene, InGameUI* hud, PopupUIManager* popups, Board* board);
