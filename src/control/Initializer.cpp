#include "control/Initializer.h"

#include "data/LocalizationManager.h"
#include "data/SaveDatas.h"
#include "engine/app/AppFacts.h"
#include "engine/app/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineWaits.h"
#include "engine/core/Scene.h"
#include "engine/core/Trace.h"
#include "services/AdManager.h"

void Initializer::Awake() {
    const engine::SystemLanguage language = engine::AppFacts::systemLanguage();
    engine::Log::Info(std::string("[Initializer]System language : ") + engine::SystemLanguageName(language));
    localeCode = language == engine::SystemLanguage::Korean ? "ko" : "en";
    if (engine::Trace::enabled())
        engine::Trace::Line("Initializer.Start")
            .Field("language", engine::SystemLanguageName(language))
            .Field("locale", localeCode);
    StartRoutine(Load());
}

engine::Routine Initializer::Load() {
    ferrow::LocalizationManager& localization = ferrow::LocalizationManager::Instance(*scene());
    localization.SetLocaleCode(localeCode);
    localization.SetComplete();
    LoadSaveDatas();
    co_await engine::NextFrame{};
    // Started in its own statement: the network list must not be a temporary of the co_await (g++ 12
    // destroys those twice).
    const engine::RoutineHandle adInit =
        StartRoutine(AdManager::Instance().Init({AdManager::AdNetwork::VideoNetwork}));
    co_await adInit;
    if (scene()->IsLoaded(MainSceneName)) co_return;
    if (engine::Trace::enabled()) engine::Trace::Line("Initializer.LoadMain");
    engine::SceneManager::LoadSceneAdditive(MainSceneName);
}

// A first launch, or a save file that cannot be read, leaves a file with the defaults at once.
void Initializer::LoadSaveDatas() {
    SaveDatas& save = SaveDatas::Instance();
    const bool loaded = save.LoadData();
    if (engine::Trace::enabled()) engine::Trace::Line("Initializer.LoadSaveDatas").Field("loaded", loaded);
    if (!loaded) save.SaveData();
}
