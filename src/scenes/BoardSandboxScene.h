#pragma once

namespace engine {
class Scene;
}

// The board sandbox ("--scene board"): a round that plays by itself and takes the round's keys, for
// developers until the round controller and its screens exist.
void BuildBoardSandboxScene(engine::Scene& scene);
