#pragma once

namespace engine {
class Scene;
}

// The demo ("--scene demo"): the night-sky background, a row of four ice tiles near the bottom and the
// penguin running along them; a click or Space turns it.
void BuildDemoScene(engine::Scene& scene);
