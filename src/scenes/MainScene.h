#pragma once

namespace engine {
class Scene;
}

// The game's scene "main", loaded on top of the first one: the night backdrop, the board with its floor
// row, penguin, falling items, effects and pools, the title screen, the in-round display, the popup
// manager with its four popups, the round controller, the music and effect players and the desktop's
// keys, each from its own builder and wired to one another.
void BuildMainScene(engine::Scene& scene);
