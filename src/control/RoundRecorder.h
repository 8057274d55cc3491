#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/InputEvent.h"
#include "engine/core/InputWatcher.h"
#include "engine/core/Vector2.h"
#include "scores/RoundRecord.h"

class InGame;

// Keeps each round's input as it is played and hands the finished round (RoundRecord) to the game
// services at game over, so an online leaderboard can play it again and find the same score. It watches
// the input the frames take in, from the frame the round starts in to the one it ends in: presses and
// releases of the pointer with where they were (and where it went while held), keys, the window's focus
// and its size. A round that the player leaves is forgotten; one played at another frame step than the
// game's own (a test's) cannot be played again as it was and is never handed over.
//
// The frame a round starts in was begun by the screen before it: a start button's tap (or the key that
// pressed it). Of that frame only the keys and the focus belong to the round; the start itself is made
// again by whoever plays the round back, on the title screen, as a tap or as the same key.
class RoundRecorder : public engine::Behaviour, public engine::InputWatcher {
  public:
    // Wired in the scene.
    InGame* inGame = nullptr;

    // The last round finished (handed over, or at another step only kept); for tests.
    const RoundRecord& lastRound() const { return last; }
    int roundsRecorded() const { return recorded; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void FrameInput(const engine::InputEvent* events, std::size_t count) override;
    void RoundStarted();
    void RoundEnded();
    void RoundLeft();
    void Write(const engine::InputEvent* events, std::size_t count, bool startFrame);
    void WriteWindowIfChanged();
    void WritePoint(int type, engine::Vector2 point);

    engine::InputWatcher* watchedBefore = nullptr;
    bool isRecording = false;
    bool stepIsTheGames = true;
    int frame = 0;  // of the round, 0 the one it started in
    RoundRecord current;
    RoundRecord last;
    int recorded = 0;
    std::vector<engine::InputEvent> frameEvents;  // the last frame's, for the frame a round starts in
    engine::Vector2 window;                       // the size last written
    engine::Vector2 lastPoint{-1, -1};            // the pointer's place last written
};
