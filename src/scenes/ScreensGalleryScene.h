#pragma once

namespace engine {
class Scene;
}

// "--scene screens": every screen and popup of the game over the backdrop, opened by keys.
void BuildScreensGalleryScene(engine::Scene& scene);
