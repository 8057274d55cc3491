#pragma once
// The game's scene "main" with a round under way at the top grade, as a player has it after the title
// screen's start button with the tutorial switched off: for the benchmarks of whole frames of the game.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "control/InGame.h"
#include "data/SaveDatas.h"
#include "engine/app/AppFacts.h"
#include "engine/app/AppPaths.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "round/Board.h"
#include "scenes/MainScene.h"
#include "screens/TitleUI.h"

namespace bench {

class MainSceneRound {
  public:
    static constexpr float Dt = 1 / 60.0f;

    // `shielded`: the penguin takes what falls on it under an endless shield, so contact frames (scores,
    // floating texts, effects, sounds) are measured too, and no bomb ends the round.
    explicit MainSceneRound(bool shielded) : shield(shielded) {
        std::string pattern = (std::filesystem::temp_directory_path() / "iceberry-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) folder = pattern;
        engine::AppPaths::SetDataDir(folder);
        engine::AppFacts::Reset();
        engine::Time::Reset();
        engine::Input::Reset();
        engine::Random::Seed(7);
        engine::Screen::SetSize(540, 960);
        SaveDatas::ResetInstanceForTests();
        SaveDatas::Instance().isTutorialOn = false;
        BuildMainScene(scene);
        inGame = scene.FindObjectOfType<InGame>();
        board = inGame->board;
        scene.Step(Dt);  // the title screen shows itself
        scene.FindObjectOfType<TitleUI>()->startButton->Press();
        TopGrade();
    }
    ~MainSceneRound() {
        SaveDatas::ResetInstanceForTests();
        std::error_code ec;
        if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    }

    // One frame. A fall would end the round in a game over (and a save); the round starts afresh instead,
    // so every frame measures a live round.
    void Step() {
        scene.Step(Dt);
        if (board->isFallingPenguin || board->isGameOver) {
            board->DestroyGame();
            inGame->StartGame();
            TopGrade();
        }
    }

    engine::Scene scene;
    InGame* inGame = nullptr;
    Board* board = nullptr;

  private:
    void TopGrade() {
        inGame->currentDifficulty = 10;
        board->SetDifficulty(10);
        if (shield) board->UseSkill(SkillType::Shield, 1e9f);
    }

    bool shield;
    std::string folder;
};

}  // namespace bench
