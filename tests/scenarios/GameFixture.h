#pragma once
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "control/BGMPlayer.h"
#include "control/InGame.h"
#include "control/InGameSFXPlayer.h"
#include "data/SaveDatas.h"
#include "data/TempFolder.h"
#include "data/UtcClock.h"
#include "engine/app/AppFacts.h"
#include "engine/app/AppPaths.h"
#include "engine/app/SceneManager.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "platform/ScriptedAdPackage.h"
#include "platform/ScriptedGameServices.h"
#include "platform/ShareSheet.h"
#include "round/Board.h"
#include "round/Tile.h"
#include "round/Tiles.h"
#include "scenes/GameScenes.h"
#include "screens/InGamePausePopupUI.h"
#include "screens/InGameScorePopupUI.h"
#include "screens/InGameUI.h"
#include "screens/OptionPopupUI.h"
#include "screens/PopupMotion.h"
#include "screens/PopupUIManager.h"
#include "screens/TitleUI.h"
#include "screens/TutorialPopupUI.h"
#include "services/AdManager.h"
#include "services/GameServiceManager.h"

// The whole game as the program runs it, headless: the first scene loads "main" on top, and the test
// plays it with taps on the buttons where they are drawn and with the desktop's keys, frame by frame.
// The phone services are the scripted ones, the sound a backend that shows what plays, the save file lives
// in a folder of the test's own. Restart() is a new launch of the program on the same save file.
class GameFixture : public ::testing::Test {
  protected:
    static constexpr float Dt = 1 / 60.0f;

    GameFixture() {
        previousDataDir = engine::AppPaths::dataDir();
        engine::AppPaths::SetDataDir(dataFolder.path());
        engine::Screen::SetSize(540, 960);
        engine::AudioBackend::Install(&audio);
        engine::Trace::CaptureTo(&trace);
        ShareSheet::Install(&share);
    }
    ~GameFixture() override {
        Quit();
        ShareSheet::Install(nullptr);
        engine::Trace::CaptureTo(nullptr);
        engine::AudioBackend::Install(nullptr);
        engine::AppPaths::SetDataDir(previousDataDir);
    }

    // Starts the program: the first scene, run until "main" has loaded and the title screen shows.
    void Launch(engine::SystemLanguage language = engine::SystemLanguage::English) {
        Quit();
        engine::Time::Reset();
        engine::Input::Reset();
        engine::Random::Seed(seed);
        engine::AppFacts::SetSystemLanguage(language);
        ads.initialized = true;
        AdManager::ResetForTests(&ads);
        GameServiceManager::ResetForTests(&services);
        engine::SceneManager::Clear();
        RegisterGameScenes();
        scene = std::make_unique<engine::Scene>();
        engine::SceneManager::SetActiveScene(scene.get());
        ASSERT_TRUE(engine::SceneManager::LoadSceneAdditive("start"));
        for (int i = 0; i < 30 && !scene->IsLoaded("main"); ++i) Frame();
        ASSERT_TRUE(scene->IsLoaded("main"));
        Frame();  // the title screen shows itself
        inGame = scene->FindObjectOfType<InGame>();
        title = scene->FindObjectOfType<TitleUI>();
        hud = scene->FindObjectOfType<InGameUI>();
        popups = scene->FindObjectOfType<PopupUIManager>();
        bgm = scene->FindObjectOfType<BGMPlayer>();
        sfx = scene->FindObjectOfType<InGameSFXPlayer>();
        ASSERT_TRUE(inGame && title && hud && popups && bgm && sfx);
        board = inGame->board;
        // A player quick enough to buy the next shield in the very frame the last one ends (as key 3
        // would, one frame later), so no bomb finds the penguin bare in between.
        board->EndSkillEvt.Add(this, [this](SkillType skill) {
            if (shields && skill == SkillType::Shield) inGame->SkillButtonCallback(SkillType::Shield);
        });
        tutorial = Popup<TutorialPopupUI>();
        pause = Popup<InGamePausePopupUI>();
        score = Popup<InGameScorePopupUI>();
        options = Popup<OptionPopupUI>();
    }
    // The program ends: the scene goes with everything in it, and the single instances with the process.
    void Quit() {
        if (!scene) return;
        scene->Quit();
        scene.reset();
        engine::SceneManager::Clear();
        SaveDatas::ResetInstanceForTests();
        AdManager::ResetForTests();
        GameServiceManager::ResetForTests();
        engine::AppFacts::Reset();
        UtcClock::SetSource({});
    }
    void Restart() {
        Quit();
        Launch();
    }

    template <class T>
    T* Popup() const {
        for (PopupUI* p : popups->popupUIs)
            if (auto* popup = dynamic_cast<T*>(p)) return popup;
        return nullptr;
    }

    void Frame() {
        scene->Step(Dt);
        if (bot) Bot();
    }
    void Seconds(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) Frame();
    }
    // The "t" of every trace line of that event and fields, in order.
    std::vector<double> Times(const std::string& event, const std::string& fields = "") const {
        std::vector<double> times;
        const std::string needle = "\"ev\":\"" + event + "\"" + fields;
        for (size_t at = 0; (at = trace.find(needle, at)) != std::string::npos; ++at) {
            const size_t line = trace.rfind("{\"t\":", at);
            times.push_back(std::stod(trace.substr(line + 5)));
        }
        return times;
    }
    // The integer field `key` of every trace line of that event, in order.
    std::vector<int> Values(const std::string& event, const std::string& key) const {
        std::vector<int> values;
        const std::string needle = "\"ev\":\"" + event + "\"";
        for (size_t at = 0; (at = trace.find(needle, at)) != std::string::npos; ++at) {
            const size_t end = trace.find('\n', at);
            const size_t field = trace.find("\"" + key + "\":", at);
            if (field < end) values.push_back(std::stoi(trace.substr(field + key.size() + 3)));
        }
        return values;
    }
    // Frames until `done` answers true, at most `seconds` of them; false when it never did.
    template <class F>
    bool Until(F done, float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60); i < n; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    // A tap where the button is drawn: down in one frame, up in the next, through the UI's event system.
    // A player waits for a popup coming or going to come to rest before tapping.
    void Tap(engine::ui::Button* button) {
        ASSERT_NE(button, nullptr);
        SettlePopups();
        TapAt(WindowPoint(button->gameObject()->transformAs<engine::ui::RectTransform>()));
    }
    void SettlePopups() {
        auto moving = [this] {
            for (const PopupUI* p : popups->popupUIs)
                if (const auto* m = p->popupCanvas()->GetComponent<PopupMotion>(); m && m->isMoving())
                    return true;
            return false;
        };
        for (int i = 0; i < 60 && moving(); ++i) Frame();
    }
    // A tap at a point of the window (pixels, origin top left), whatever lies there.
    void TapAt(engine::Vector2 p) {
        Queue(engine::InputEvent::Type::PointerMove, p);
        Queue(engine::InputEvent::Type::PointerDown, p);
        Frame();
        Queue(engine::InputEvent::Type::PointerUp, p);
        Frame();
    }
    // Where the middle of a UI element is drawn in the window.
    engine::Vector2 WindowPoint(const engine::ui::RectTransform* element) const {
        std::array<engine::Vector3, 4> corners;
        element->GetWorldCorners(corners);
        const engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
        const engine::Camera* camera = scene->System<engine::RenderWorld>().camera();
        return camera->WorldToScreen(centre, engine::Screen::width(), engine::Screen::height());
    }
    engine::Vector2 WindowPoint(const engine::ui::Button* button) const {
        return WindowPoint(button->gameObject()->transformAs<engine::ui::RectTransform>());
    }
    void Key(engine::Key key) {
        engine::Input::Queue({engine::InputEvent::Type::KeyDown, key});
        Frame();
        engine::Input::Queue({engine::InputEvent::Type::KeyUp, key});
        Frame();
    }
    static void Queue(engine::InputEvent::Type type, engine::Vector2 p) {
        engine::InputEvent e;
        e.type = type;
        e.x = p.x;
        e.y = p.y;
        engine::Input::Queue(e);
    }

    bool Open(const PopupUI* popup) const {
        return !popups->popupStack.empty() && popups->popupStack.back() == popup;
    }
    bool TitleShown() const { return title->titleCanvas->gameObject()->activeSelf(); }
    bool BoardActive() const { return board->gameObject()->activeSelf(); }
    std::string SaveFileText() const { return TempFolder::ReadText(dataFolder.File("savedata.json")); }
    int Count(const std::string& event, const std::string& fields = "") const {
        const std::string needle = "\"ev\":\"" + event + "\"" + fields;
        int n = 0;
        for (size_t at = 0; (at = trace.find(needle, at)) != std::string::npos; ++at) ++n;
        return n;
    }
    // The music source's clip and when it last started.
    const engine::NullAudioBackend::Channel* Music() const {
        for (const auto& c : audio.channels())
            if (c.playing && c.loop) return &c;
        return nullptr;
    }

    // A player who keeps the penguin off the ice that is about to go: it turns (with Space) when the
    // tile ahead, or the one it stands on at the end of the row, shakes or is gone. It does nothing about
    // bombs but buy shields when asked to.
    void Bot() {
        if (!inGame->isRunning() || board->isFallingPenguin) return;
        // With `shields`, the Shield skill is bought with key 3 when none is on.
        if (shields && inGame->skillCooltime[static_cast<size_t>(SkillType::Shield)] <= 0) {
            engine::Input::Queue({engine::InputEvent::Type::KeyDown, engine::Key::Num3});
            engine::Input::Queue({engine::InputEvent::Type::KeyUp, engine::Key::Num3});
        }
        if (--botWait > 0) return;
        const Tiles* tiles = board->tiles;
        auto danger = [tiles](int i) {
            if (i < 0 || i >= static_cast<int>(tiles->currentTiles.size())) return false;
            const Tile* t = tiles->currentTiles[static_cast<size_t>(i)];
            return !t || t->IsDropWarningShown();
        };
        const int here = board->currentTileIdx, ahead = here + board->currentPenguinMoveDir;
        const bool atEnd = ahead < 0 || ahead >= static_cast<int>(tiles->currentTiles.size());
        if (danger(ahead) || (danger(here) && atEnd)) {
            engine::Input::Queue({engine::InputEvent::Type::KeyDown, engine::Key::Space});
            engine::Input::Queue({engine::InputEvent::Type::KeyUp, engine::Key::Space});
            botWait = 20;
        }
    }

    TempFolder dataFolder;
    ScriptedAdPackage ads;
    ScriptedGameServices services;
    engine::NullAudioBackend audio;
    std::string trace;
    engine::LogCapture log;
    std::uint32_t seed = 11;
    bool bot = false;
    bool shields = false;
    int botWait = 0;

    std::unique_ptr<engine::Scene> scene;
    InGame* inGame = nullptr;
    Board* board = nullptr;
    TitleUI* title = nullptr;
    InGameUI* hud = nullptr;
    PopupUIManager* popups = nullptr;
    TutorialPopupUI* tutorial = nullptr;
    InGamePausePopupUI* pause = nullptr;
    InGameScorePopupUI* score = nullptr;
    OptionPopupUI* options = nullptr;
    BGMPlayer* bgm = nullptr;
    InGameSFXPlayer* sfx = nullptr;

  private:
    class NoShare : public ShareSheet {
      public:
        void ShareText(const std::string&) override {}
        void ShareURL(const std::string&, const std::string&) override {}
    } share;
    std::string previousDataDir;
};
