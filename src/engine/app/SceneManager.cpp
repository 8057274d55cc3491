/*
 * Keeps a table of named scene builders and a pointer to the active scene, and builds scenes into
 * that one on request. Loading therefore needs both a registered name and an active scene set
 * beforehand. Failures are logged and returned as false.
 */
#include "engine/app/SceneManager.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {
struct Entry {
    std::string name;
    SceneManager::Builder builder;
};
// Created on first use, so it is ready even for a registration made during static initialisation.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}
Scene* active = nullptr;

// The pointer holds only until the table changes, since adding an entry may move the others.
Entry* FindEntry(std::string_view name) {
    for (auto& e : Entries())
        if (e.name == name) return &e;
    return nullptr;
}
}  // namespace

void SceneManager::Register(std::string name, Builder builder) {
    if (Entry* e = FindEntry(name)) {
        // Registering a name again replaces its builder and keeps its place in names().
        e->builder = std::move(builder);
        return;
    }
    Entries().push_back({std::move(name), std::move(builder)});
}

bool SceneManager::Has(std::string_view name) {
    return FindEntry(name) != nullptr;
}

std::vector<std::string> SceneManager::names() {
    std::vector<std::string> out;
    for (const auto& e : Entries()) out.push_back(e.name);
    return out;
}

void SceneManager::SetActiveScene(Scene* scene) {
    active = scene;
}
Scene* SceneManager::activeScene() {
    return active;
}

bool SceneManager::LoadSceneAdditive(std::string_view name) {
    Entry* e = FindEntry(name);
    if (!e) {
        Log::Error("There is no scene named \"" + std::string(name) + "\"");
        return false;
    }
    if (!active) {
        Log::Error("Cannot load the scene \"" + std::string(name) + "\": no scene is active");
        return false;
    }
    // The builder may register or load further scenes; hold a copy of it while it runs.
    Builder builder = e->builder;
    {
        Scene::BuildScope scope(*active);
        Scene::LoadScope load(*active, name);  // what it makes belongs to it, for UnloadScene
        builder(*active);
    }
    // Reached only after both scopes have closed, the load scope first.
    active->MarkLoaded(std::string(name));
    Log::Info("Loaded the scene \"" + std::string(name) + "\"");
    return true;
}

bool SceneManager::UnloadScene(std::string_view name) {
    // Having no active scene is reported the same way as a scene that is not loaded.
    if (!active || !active->Unload(name)) {
        Log::Error("Cannot unload the scene \"" + std::string(name) + "\": it is not loaded");
        return false;
    }
    Log::Info("Unloaded the scene \"" + std::string(name) + "\"");
    return true;
}

// Forgets the active scene without destroying it.
void SceneManager::Clear() {
    Entries().clear();
    active = nullptr;
}

}  // namespace engine
