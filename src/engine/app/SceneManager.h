#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

// Scenes by name. A scene is a builder that fills the one engine::Scene with its objects; loading a
// scene additively runs its builder into the world the earlier scenes built, and marks it loaded.
class SceneManager {
  public:
    using Builder = std::function<void(Scene&)>;

    // A later registration under the same name replaces the earlier one.
    static void Register(std::string name, Builder builder);
    static bool Has(std::string_view name);
    static std::vector<std::string> names();

    // The world scenes load into (the application's one Scene).
    static void SetActiveScene(Scene* scene);
    static Scene* activeScene();

    // Runs the named scene's builder into the active scene inside a build scope and marks it loaded.
    // False (and an error line) when no scene has that name or there is no active scene; a scene already
    // loaded is loaded again only if asked again.
    static bool LoadSceneAdditive(std::string_view name);

    // Destroys what the named scene's builder made (every component hears OnDisable and OnDestroy, as
    // when destroying) and marks it not loaded; false (and an error line) when it is not loaded.
    static bool UnloadScene(std::string_view name);

    // Tests: forget every registration and the active scene.
    static void Clear();
};

}  // namespace engine
