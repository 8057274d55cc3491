#pragma once

namespace engine {
class Scene;
}

// What every scene of the game stands on: the main camera (the 18 × 32 unit portrait view) and the
// night-sky background behind everything.
void BuildNightBackdrop(engine::Scene& scene);
