/*
 * Wraps one scene in the shared state that localization tests rely on: the clock is reset and the
 * table registered before a test can create a manager, and the registration is dropped at the end.
 */
#pragma once
#include <string>

#include "engine/app/TextResources.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

// A scene with a small localization table registered as the text resource "language".
class LocalizationTestScene {
  public:
    static constexpr const char* Table =
        "key,ko,en\n"
        "title_start,게임 시작,Play\n"
        "english,\"\",Only English\n"
        "lucky,007,1.50\n";

    explicit LocalizationTestScene(const std::string& table = Table) {
        engine::Time::Reset();
        engine::TextResources::Register("language", table);
    }
    ~LocalizationTestScene() { engine::TextResources::ClearRegistered(); }
    // A copy's destructor would clear the registration while the original still needs it.
    LocalizationTestScene(const LocalizationTestScene&) = delete;
    LocalizationTestScene& operator=(const LocalizationTestScene&) = delete;

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene.Step(1 / 60.0f);
    }

    engine::Scene scene;
};
