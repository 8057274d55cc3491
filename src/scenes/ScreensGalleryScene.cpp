/*
 * Assembles the gallery scene: backdrop, texts, a start-up object, the round, the screens and the
 * key list, all handed to one ScreensGallery. The save file and the advertising facade wait for
 * GalleryStartUp's Start, while the locale is set during the build, before any label is made.
 */
#include "scenes/ScreensGalleryScene.h"

#include "data/LocalizationManager.h"
#include "data/SaveDatas.h"
#include "engine/app/AppFacts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/OverlayKit.h"
#include "scenes/NightBackdrop.h"
#include "scenes/ScreensGallery.h"
#include "services/AdManager.h"

namespace {
// What the start-up does before the screens appear: the texts in the chosen language, the save file,
// the advertising facade.
class GalleryStartUp : public engine::Behaviour {
  public:
    void Start() override {
        SaveDatas& save = SaveDatas::Instance();
        // A save that is already loaded is not read again; only when loading fails is the save
        // data written out.
        if (!save.IsLoaded() && !save.LoadData()) save.SaveData();
        StartRoutine(AdManager::Instance().Init({AdManager::AdNetwork::VideoNetwork}));
    }
};
}  // namespace

void BuildScreensGalleryScene(engine::Scene& scene) {
    engine::Scene::BuildScope build(scene);
    BuildNightBackdrop(scene);
    auto& texts = ferrow::LocalizationManager::Instance(scene);
    // Any system language other than Korean gets the English texts.
    texts.SetLocaleCode(engine::AppFacts::systemLanguage() == engine::SystemLanguage::Korean ? "ko" : "en");
    texts.SetComplete();
    scene.CreateObject("GalleryStartUp")->AddComponent<GalleryStartUp>();

    // The gallery's fields are filled further down, and that must happen before its Start runs,
    // which uses the board and the screens without checking them.
    auto* gallery = scene.CreateObject("ScreensGallery")->AddComponent<ScreensGallery>();
    engine::ui::Canvas* scoreLayer = OverlayKit::Canvas(scene, "FloatingScores", nullptr, 15);
    gallery->round = BuildRound(scene, nullptr, scoreLayer->transform());
    // No board is passed, so the HUD's skill rings have no running time to read here.
    gallery->screens = BuildScreens(scene);

    // The keys, along the bottom edge over everything but the service screens.
    engine::ui::Canvas* keys = OverlayKit::Canvas(scene, "GalleryKeys", nullptr, 1000);
    engine::ui::Text* help = OverlayKit::Label(scene, "Keys", keys->transform(), {0.5f, 0}, {0, 14},
                                               {1060, 60}, 28, engine::Color::Bytes(220, 240, 255));
    help->SetFont("regular");
    help->SetText("1 tutorial  2 pause  3 / 4 score  5 options  6 quit  H HUD  T title  Esc close");
    OverlayKit::AddOutline(help, OverlayKit::Ink, 4);
    gallery->keyList = keys->gameObject();
}
