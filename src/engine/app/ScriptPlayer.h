#pragma once
#include <cstddef>
#include <vector>

#include "engine/app/FrameInput.h"
#include "engine/app/ScriptAction.h"
#include "engine/core/InputEvent.h"
#include "engine/core/Vector2.h"

namespace engine {

// Plays an input script into engine::Input, one logic frame at a time. Its clock is the run's own
// (unscaled) time, so a paused game does not hold the script back. Actions may also be added while it
// plays (a bot writes its script as it goes).
class ScriptPlayer : public FrameInput {
  public:
    ScriptPlayer() = default;
    explicit ScriptPlayer(std::vector<ScriptAction> actions);

    // Call before the logic frame of dt seconds: queues what falls due by the end of that frame (and the
    // releases of the previous frame's clicks and keys). Returns false once a quit action is due.
    bool BeginFrame(double dt) override;
    // Call after that logic frame: traces the actions it played, with the frame they took effect in.
    void EndFrame() override;
    // Adds an action after the others; one earlier than the last is played at the last one's time.
    void Add(const ScriptAction& action);
    bool finished() const { return next >= actions.size() && pending.empty(); }
    double clock() const { return elapsed; }
    // A run that plays a recorded window (a round played again) gives the screen each "window" line's
    // size, so every point lands where it did when it was recorded.
    void FollowWindow(bool follow) { followWindow = follow; }

  private:
    void Queue(const ScriptAction& a);
    void TracePlayed() const;
    InputEvent At(InputEvent::Type type, const ScriptAction& a) const;

    std::vector<ScriptAction> actions;
    std::vector<InputEvent> pending;  // releases for the next frame
    size_t next = 0;
    size_t playedFrom = 0;  // the actions played by the current frame are [playedFrom, next)
    double elapsed = 0;
    bool live = false;  // actions were added while playing: played ones are let go
    bool followWindow = false;
    Vector2 window{540, 960};  // the size the script's points are in
};

}  // namespace engine
