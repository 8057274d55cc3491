#pragma once

namespace engine {
class Scene;
}
class Board;
class HouseAdOverlay;
class InGame;
class InGameUI;
class LeaderboardScreen;
class PopupUI;
class PopupUIManager;
class TitleUI;

// What the bot sees of the game: the scene "main"'s screens, popups, overlays and round, found once the
// scene has loaded, and which of them is in front of the player now. It reads; it never calls the game.
class GameView {
  public:
    // What is in front of the player, the first that applies: an advertisement or the leaderboard over
    // everything, the top popup, the round, the title screen.
    enum class Front { Nothing, Advertisement, Leaderboard, Tutorial, Pause, Score, Options, Round, Title };

    explicit GameView(engine::Scene& scene) : scene(scene) {}

    // Finds the game's objects once "main" is there; false until then (or in a scene without the game).
    bool Bind();
    bool bound() const { return inGame != nullptr; }
    Front front() const;
    PopupUI* topPopup() const;

    engine::Scene& scene;
    InGame* inGame = nullptr;
    Board* board = nullptr;
    TitleUI* title = nullptr;
    InGameUI* hud = nullptr;
    PopupUIManager* popups = nullptr;
    HouseAdOverlay* adOverlay = nullptr;  // none with --ads none
    LeaderboardScreen* leaderboard = nullptr;
};
