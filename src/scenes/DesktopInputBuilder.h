#pragma once

namespace engine {
class Scene;
}
class DesktopInput;
class InGame;
struct ScreenObjects;

// The desktop's keys and gamepad over the game's screens and round controller, and over the desktop's
// advertisement and leaderboard overlays where the desktop services have placed them in the scene.
DesktopInput* BuildDesktopInput(engine::Scene& scene, InGame* inGame, const ScreenObjects& screens);
