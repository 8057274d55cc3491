#pragma once
#include <cstdint>

#include "engine/app/ScriptPlayer.h"
#include "engine/core/Key.h"
#include "engine/core/Vector2.h"

namespace engine {
class RandomStream;
class Scene;
namespace ui {
class PointerHandler;
}
}  // namespace engine
class ScriptRecorder;

// The bot's hands: a tap where a button is drawn, a key, the window's focus — each one line of an input
// script, played into the frames by a ScriptPlayer (so into engine::Input, as a player's mouse and keys
// are) and written to the recorder when there is one. A tap goes to a spot of the target's own that
// nothing covers, or is not made at all.
class BotHands {
  public:
    BotHands(engine::Scene& scene, engine::RandomStream& random) : scene(scene), random(random) {}

    void SetRecorder(ScriptRecorder* to) { recorder = to; }

    // Around the frame of dt seconds: actions asked for in between take effect in that frame.
    void BeginFrame(double dt);
    bool PlayFrame(double dt) { return player.BeginFrame(dt); }
    void EndFrame() { player.EndFrame(); }

    // Taps the target at a spot of its rectangle (the middle `share` of it, 0 to 1) where a tap would
    // reach it; false when none would (hidden, switched off, covered) and nothing was done.
    bool Tap(const engine::ui::PointerHandler* target, float share = 0.6f);
    void Key(engine::Key key);
    void Focus(bool in);
    // The end of the session: a quit line one frame after the last, for the recording.
    void Quit();

    // Whether a tap at this window point would reach the target.
    bool Reaches(engine::Vector2 windowPoint, const engine::ui::PointerHandler* target) const;
    // Frames since the last action (a tap takes two: down, then up in the next).
    int framesSinceAction() const { return sinceAction; }
    std::int64_t actionsPlayed() const { return count; }

  private:
    void Play(engine::ScriptAction action);

    engine::Scene& scene;
    engine::RandomStream& random;
    engine::ScriptPlayer player;
    ScriptRecorder* recorder = nullptr;
    double actionTime = 0;  // the middle of the frame about to run, on the script's clock
    double frameDt = 0;
    int sinceAction = 1000;
    std::int64_t count = 0;
};
