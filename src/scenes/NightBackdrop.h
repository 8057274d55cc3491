#pragma once

namespace engine {
class Scene;
}

// What every scene of the game stands on: the main camera (the 18 × 32 unit portrait view) and the
// night-sky background behind everything. Built once: a scene loaded on top of one that has them (the
// game's "main" over its first scene) keeps those.
void BuildNightBackdrop(engine::Scene& scene);
