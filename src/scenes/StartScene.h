#pragma once

namespace engine {
class Scene;
}

// The first scene the game opens: the night sky and the start-up (Initializer), which loads "main" on top
// once the locale, the save data and the advertising package are ready. The maker's splash shows over it
// meanwhile.
void BuildStartScene(engine::Scene& scene);
