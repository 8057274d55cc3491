#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/render/Drawable.h"
#include "engine/render/TextRun.h"

namespace engine {

// The maker's start-up splash: the name on a night-blue card over the whole view, fading in and out,
// drawn above everything. When its time is up it marks AppFacts::isSplashDone and removes itself. The
// application adds it at start-up (1.5 s in a window, none in tests and headless runs).
class Splash : public Behaviour, public Drawable {
  public:
    static constexpr float defaultDuration = 1.5f;
    static constexpr int layer = 100000;  // above every canvas

    // Adds the splash object to the scene, or, for a duration of 0, only marks the splash done.
    static Splash* Show(Scene& scene, float duration);

    float duration = defaultDuration;
    float elapsed() const { return time; }

    void CollectDraws(DrawList& list) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

  private:
    float Opacity() const;

    float time = 0;
    std::string maker = "ferrow";
    std::string tagline = "games";
    TextRun nameRun, taglineRun;
};

}  // namespace engine
