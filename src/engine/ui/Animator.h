#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/AnimationClip.h"

namespace engine::ui {

// A tiny animator: plays one property clip on its object, looping, in scaled game time (or unscaled).
// The properties' values from before the clip first played are its defaults; Rebind() puts them back
// and restarts the clip from its start. Disabling it leaves the properties where they are and keeps
// its place in the clip.
class Animator : public Behaviour {
  public:
    // Takes the clip; the previous clip's properties go back to their defaults first.
    void SetClip(AnimationClip clip);
    const AnimationClip& clip() const { return current; }
    float speed = 1;
    bool useUnscaledTime = false;

    // Seconds into the clip.
    float time() const { return elapsed; }
    void Rebind();
    // Shows the clip at that time (the current frame's pose); used by Update.
    void Evaluate(float clipTime);

    void Update() override;

    // The local scales the clip gives its object, frame by frame at `step` seconds, each once (none when
    // the clip does not scale): what the object may be drawn at.
    void ForeseeScales(float step, std::vector<Vector3>& scales) const;

  private:
    struct Binding {
        AnimationClip::Property property;
        Vector3 defaultValue;
    };
    void Bind();
    void RestoreDefaults();
    Vector3 Read(AnimationClip::Property p) const;
    void Write(AnimationClip::Property p, Vector3 v);
    static Vector3 Sample(const AnimationClip::Curve& curve, float t);

    AnimationClip current;
    std::vector<Binding> defaults;
    bool bound = false;
    float elapsed = 0;
};

}  // namespace engine::ui
