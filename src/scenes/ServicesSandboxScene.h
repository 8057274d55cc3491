#pragma once

namespace engine {
class Scene;
}

// The services sandbox ("--scene services"): the night sky, and the keys of ServicesSandbox.
void BuildServicesSandboxScene(engine::Scene& scene);
