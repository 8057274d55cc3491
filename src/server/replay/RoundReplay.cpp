/*
 * Plays a recorded round again in the game's own main scene, feeding it the logged input frame by
 * frame, and reports how it ended. ReadLog turns away impossible logs before any scene is built;
 * Play then resets the game, sets up the save, starts the round, steps it and picks a verdict. The
 * game keeps its state in process-wide instances, so a process can play only one round at a time,
 * and ResetTheGame runs on both sides to keep rounds apart.
 */
#include "server/replay/RoundReplay.h"

#include <vector>

#include "control/InGame.h"
#include "data/SaveDatas.h"
#include "engine/app/AppFacts.h"
#include "engine/app/AppPaths.h"
#include "engine/app/InputScript.h"
#include "engine/app/ScriptPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "scenes/MainScene.h"
#include "scores/RoundLimits.h"
#include "screens/TitleUI.h"

using engine::InputEvent;
using engine::Vector2;
using Verdict = ReplayOutcome::Verdict;

namespace {

constexpr float Step = static_cast<float>(RoundLimits::Step);

// Where a tap lands on the middle of the button, in today's window.
Vector2 MiddleOf(engine::Scene& scene, const engine::ui::Button* button) {
    const auto* rect = button->gameObject()->transformAs<engine::ui::RectTransform>();
    const engine::Camera* camera = scene.System<engine::RenderWorld>().camera();
    // Without a rectangle or a camera the tap falls on the origin.
    if (!rect || !camera) return {};
    std::array<engine::Vector3, 4> corners;
    rect->GetWorldCorners(corners);
    const float w = engine::Screen::width(), h = engine::Screen::height();
    // Two opposite corners are enough for the middle: (100, 200) and (300, 260) give (200, 230).
    return (camera->WorldToScreen(corners[0], w, h) + camera->WorldToScreen(corners[2], w, h)) * 0.5f;
}

void QueuePointer(InputEvent::Type type, Vector2 at) {
    InputEvent e;
    e.type = type;
    e.x = at.x;
    e.y = at.y;
    engine::Input::Queue(e);
}

// The game's single instances and clocks as a fresh launch has them, before and after each replay.
void ResetTheGame() {
    engine::Time::Reset();
    engine::Input::Reset();
    engine::AppFacts::Reset();
    engine::AppFacts::SetSplashDone(true);
    engine::AppPaths::SetDataDir("");  // nothing is saved anywhere
    engine::Screen::SetSize(engine::InputScript::referenceWidth, engine::InputScript::referenceHeight);
    SaveDatas::ResetInstanceForTests();
}

// The round's log read and checked against what a hand can do in its frames.
bool ReadLog(const RoundRecord& round, std::vector<engine::ScriptAction>& actions, ReplayOutcome& out) {
    std::string error;
    if (!engine::InputScript::Parse(round.log, actions, error)) {
        out.detail = "the input log is not an input script: " + error;
        return false;
    }
    // A fixed allowance plus a share for the length at 60 frames a second: 90 frames add one and a
    // half seconds' worth. Widened before multiplying, so a large frame count does not overflow.
    const long long allowed = RoundLimits::ActionsAllowedAtAnyLength +
                              static_cast<long long>(round.frames) * RoundLimits::MaxActionsPerSecond / 60;
    if (static_cast<long long>(actions.size()) > allowed) {
        out.detail = "the input log has " + std::to_string(actions.size()) + " actions for " +
                     std::to_string(round.frames) + " frames (at most " + std::to_string(allowed) + ")";
        return false;
    }
    for (const auto& a : actions) {
        if (a.type == engine::ScriptAction::Type::Quit || a.type == engine::ScriptAction::Type::Click ||
            a.type == engine::ScriptAction::Type::Key) {
            out.detail = "script:" + std::to_string(a.line) + ": a round's log holds no click, key or quit";
            return false;
        }
        // Frames count from 0, so with 600 of them an action at exactly 600 steps is already too
        // late.
        if (a.time >= round.frames * RoundLimits::Step) {
            out.detail = "script:" + std::to_string(a.line) + ": after the round's last frame";
            return false;
        }
    }
    return true;
}

}  // namespace

ReplayOutcome RoundReplay::Play(const RoundRecord& round, int coins) {
    ReplayOutcome out;
    std::vector<engine::ScriptAction> actions;
    // A refused log returns with the outcome's default verdict and only the detail filled in.
    if (!ReadLog(round, actions, out)) return out;
    ResetTheGame();
    // The window the round began in, before anything is built in it.
    if (!actions.empty() && actions.front().type == engine::ScriptAction::Type::Window)
        engine::Screen::SetSize(actions.front().x, actions.front().y);
    // Fetched after the reset, which would otherwise undo the settings made here.
    SaveDatas& save = SaveDatas::Instance();
    save.isTutorialOn = false;
    save.gameItemCount = coins;
    {
        // The inner block destroys the scene before the final reset, so none of its objects are
        // left when the instances they use are reset.
        engine::Scene scene;
        BuildMainScene(scene);
        InGame* inGame = scene.FindObjectOfType<InGame>();
        TitleUI* title = scene.FindObjectOfType<TitleUI>();
        bool over = false, left = false;
        int frame = 0;
        inGame->GameOverEvt.Add(inGame, [&] {
            // Only the first end counts; a repeated event must not overwrite the result.
            if (over) return;
            over = true;
            // The event fires inside scene.Step, before the loop counts on, so this is the frame
            // being played.
            out.endFrame = frame;
            out.score = inGame->currentTotalScore;
            out.coinsCaught = inGame->currentRainbowCoinInGame;
            out.coinsAtEnd = SaveDatas::Instance().gameItemCount;
            out.grade = inGame->currentDifficulty;
        });
        inGame->ExitGameEvt.Add(inGame, [&] { left = true; });

        scene.Step(Step);  // the title screen shows itself
        engine::ScriptPlayer player(std::move(actions));
        player.FollowWindow(true);
        if (round.start == RoundRecord::Start::Tap) {
            // Pressed in the frame before, released in the round's first: the start in its pointer step.
            const Vector2 start = MiddleOf(scene, title->startButton);
            QueuePointer(InputEvent::Type::PointerMove, start);
            QueuePointer(InputEvent::Type::PointerDown, start);
            scene.Step(Step);
            // Only queued here: the loop's first step takes it, which makes the release part of
            // frame 0.
            QueuePointer(InputEvent::Type::PointerUp, start);
        }
        // Set after the title screen and the press have been stepped, so that random numbers drawn
        // there do not shift the round's own sequence.
        engine::Random::SetPosition(round.seed);
        // The counter lives outside the loop because the game-over handler reads it. It still goes
        // up once after the last frame played, so the checks below use endFrame.
        for (; frame < round.frames && !over && !left; ++frame) {
            player.BeginFrame(RoundLimits::Step);
            scene.Step(Step);
            player.EndFrame();
            // A round has to be running after its first frame; otherwise the rest of the log would
            // be played into the title screen.
            if (frame == 0 && !inGame->isStart) break;
        }
        if (!inGame->isStart && !over) {
            out.verdict = Verdict::NotStarted;
            out.detail = "the round's start did not start a round";
        } else if (left) {
            // Tested before the end of the round, so one that was both left and over counts as
            // left.
            out.verdict = Verdict::Left;
            out.detail = "the round was left for the title screen";
        } else if (!over) {
            out.verdict = Verdict::DidNotEnd;
            out.detail = "the round had not ended by frame " + std::to_string(round.frames - 1);
        } else if (out.endFrame != round.frames - 1) {
            // The end must fall exactly in the last recorded frame: a record of 600 frames has to
            // end in frame 599, and an end in 598 is early.
            out.verdict = Verdict::EndedEarly;
            out.detail = "the round ended in frame " + std::to_string(out.endFrame) + ", not in frame " +
                         std::to_string(round.frames - 1);
        } else {
            out.verdict = Verdict::Played;
        }
    }
    ResetTheGame();
    return out;
}

// These names also travel in the worker's answers, where ReadOutcome finds the verdict by
// comparing them, so they must differ from one another.
const char* RoundReplay::VerdictName(Verdict verdict) {
    switch (verdict) {
        case Verdict::Played:
            return "played";
        case Verdict::BadLog:
            return "bad log";
        case Verdict::NotStarted:
            return "not started";
        case Verdict::EndedEarly:
            return "ended early";
        case Verdict::DidNotEnd:
            return "did not end";
        case Verdict::Left:
            return "left";
    }
    // Reached only by a value outside the enum's cases; ReadOutcome does not accept this name.
    return "?";
}
