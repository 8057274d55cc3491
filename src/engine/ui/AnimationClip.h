#pragma once
#include <vector>

#include "engine/core/Vector3.h"

namespace engine::ui {

// A looping property animation for the Animator: curves of keyframes over the clip's length, each
// driving one property of the animated object, linearly between keys.
struct AnimationClip {
    enum class Property {
        LocalScale,        // the transform's local scale (x, y, z)
        AnchoredPosition,  // the rect transform's anchored position (x, y)
        ColorAlpha,        // the alpha of the object's graphic (x)
    };
    struct Key {
        float time = 0;
        Vector3 value;
    };
    struct Curve {
        Property property = Property::LocalScale;
        std::vector<Key> keys;  // by time
    };

    float length = 1;  // seconds
    bool loop = true;
    std::vector<Curve> curves;

    // A button's pulse: scale 1 → peak → 1 over the period.
    static AnimationClip Pulse(float period, float peak) {
        AnimationClip clip;
        clip.length = period;
        clip.curves.push_back(
            {Property::LocalScale,
             {{0, Vector3::one()}, {period * 0.5f, {peak, peak, 1}}, {period, Vector3::one()}}});
        return clip;
    }
};

}  // namespace engine::ui
