#include "control/RoundRecorder.h"

#include <cmath>

#include "control/InGame.h"
#include "data/SaveDatas.h"
#include "engine/app/AppFacts.h"
#include "engine/app/ScriptWriter.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "scores/RoundLimits.h"
#include "services/GameServiceManager.h"

using engine::InputEvent;
using engine::ScriptAction;

namespace {
// Room for the longest log the leaderboard takes and a frame's input beyond it, made once: the log never
// grows in play.
constexpr std::size_t LogRoom = RoundLimits::MaxLogBytes + 4 * 1024;
}  // namespace

void RoundRecorder::Awake() {
    frameEvents.reserve(32);
    current.log.reserve(LogRoom);
    watchedBefore = engine::Input::Watch(this);
    if (!inGame) return;
    inGame->StartGameEvt.Add(this, &RoundRecorder::RoundStarted);
    inGame->GameOverEvt.Add(this, &RoundRecorder::RoundEnded);
    inGame->ExitGameEvt.Add(this, &RoundRecorder::RoundLeft);
}

void RoundRecorder::OnDestroy() {
    engine::Input::Unwatch(this, watchedBefore);
    if (!inGame) return;
    inGame->StartGameEvt.Remove(this, &RoundRecorder::RoundStarted);
    inGame->GameOverEvt.Remove(this, &RoundRecorder::RoundEnded);
    inGame->ExitGameEvt.Remove(this, &RoundRecorder::RoundLeft);
}

void RoundRecorder::FrameInput(const InputEvent* events, std::size_t count) {
    if (!isRecording) {
        frameEvents.assign(events, events + count);
        return;
    }
    ++frame;
    // Past what the leaderboard takes the round is not sent (its services say so): nothing more is written.
    if (frame > RoundLimits::MaxFrames || current.log.size() > RoundLimits::MaxLogBytes) return;
    if (std::fabs(engine::Time::unscaledDeltaTime() - static_cast<float>(RoundLimits::Step)) > 1e-9f ||
        engine::Time::timeScale() != 1)
        stepIsTheGames = false;
    WriteWindowIfChanged();
    Write(events, count, false);
}

// The round started in this frame, in the frame's pointer step (a start button tapped) or in its
// Update (a key pressing one); the random generator's place was taken as it began.
void RoundRecorder::RoundStarted() {
    const engine::FrameStage stage = scene() ? scene()->stage() : engine::FrameStage::Between;
    isRecording = stage == engine::FrameStage::Pointer || stage == engine::FrameStage::Update;
    if (!isRecording) return;  // a round started from outside a frame (a test driving the controller)
    current.version = engine::AppFacts::version();
    current.seed = inGame->roundSeed;
    current.coins = SaveDatas::Instance().gameItemCount;
    current.start = stage == engine::FrameStage::Pointer ? RoundRecord::Start::Tap : RoundRecord::Start::Key;
    current.frames = 0;
    current.score = 0;
    current.round = 0;
    current.log.clear();
    frame = 0;
    stepIsTheGames =
        std::fabs(engine::Time::unscaledDeltaTime() - static_cast<float>(RoundLimits::Step)) <= 1e-9f;
    window = {};
    lastPoint = {-1, -1};
    WriteWindowIfChanged();
    Write(frameEvents.data(), frameEvents.size(), true);
}

void RoundRecorder::RoundEnded() {
    if (!isRecording) return;
    isRecording = false;
    current.frames = frame + 1;
    current.score = inGame->currentTotalScore;
    ++recorded;
    last = current;
    if (stepIsTheGames) GameServiceManager::Instance().ReportRoundToLeaderboard(current);
}

void RoundRecorder::RoundLeft() {
    isRecording = false;
}

void RoundRecorder::WriteWindowIfChanged() {
    const engine::Vector2 now{engine::Screen::width(), engine::Screen::height()};
    if (now == window) return;
    window = now;
    WritePoint(static_cast<int>(ScriptAction::Type::Window), now);
}

void RoundRecorder::WritePoint(int type, engine::Vector2 point) {
    ScriptAction a;
    a.time = (frame + 0.5) * RoundLimits::Step;
    a.type = static_cast<ScriptAction::Type>(type);
    a.x = point.x;
    a.y = point.y;
    engine::ScriptWriter::Append(current.log, a);
    if (a.type != ScriptAction::Type::Window) lastPoint = point;
}

// A frame's input as the frame took it in. What the pointer did: its presses and releases where they
// were, then where it ended up when that differs and it was pressed or released this frame (a press or
// a release is tested where the pointer is at the end of its frame). Where it wanders between presses
// and releases only lights buttons up, and is left out: a finger held on a phone moves a little every
// frame. Touches are not read by the game (their pointer is).
void RoundRecorder::Write(const InputEvent* events, std::size_t count, bool startFrame) {
    using E = InputEvent::Type;
    using T = ScriptAction::Type;
    bool pressedOrReleased = false;
    for (std::size_t i = 0; i < count; ++i) {
        const InputEvent& e = events[i];
        ScriptAction a;
        a.time = (frame + 0.5) * RoundLimits::Step;
        switch (e.type) {
            case E::PointerDown:
            case E::PointerUp:
                // The start frame's pointer acted on the screen before the round.
                if (startFrame) continue;
                WritePoint(static_cast<int>(e.type == E::PointerDown ? T::Down : T::Up), {e.x, e.y});
                pressedOrReleased = true;
                continue;
            case E::KeyDown:
            case E::KeyUp:
                a.type = e.type == E::KeyDown ? T::Press : T::Release;
                a.key = e.key;
                break;
            case E::FocusLost:
            case E::FocusGained:
                a.type = T::Focus;
                a.focusIn = e.type == E::FocusGained;
                break;
            case E::PointerMove:
            case E::TouchDown:
            case E::TouchUp:
            case E::TouchMove:
                continue;
        }
        engine::ScriptWriter::Append(current.log, a);
    }
    if (startFrame) return;
    const engine::Vector2 at = engine::Input::pointerPosition();
    if (pressedOrReleased && !(at == lastPoint)) WritePoint(static_cast<int>(T::Move), at);
}
