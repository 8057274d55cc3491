/*
 * Plays keyframe curves on an object's scale, position or alpha. Update advances and wraps the
 * clip time, and Evaluate samples each curve there and writes the value. The first Evaluate after
 * SetClip binds, reading the properties' values before any is written; SetClip and Rebind later
 * write those back. ForeseeScales samples the same curves without touching the object.
 */
#include "engine/ui/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// The restore must run while bound is still true and defaults belongs to the old clip. Clearing
// bound then makes the next Evaluate read the new clip's defaults.
void Animator::SetClip(AnimationClip clip) {
    RestoreDefaults();
    current = std::move(clip);
    bound = false;
    elapsed = 0;
}

void Animator::Bind() {
    if (bound) return;
    bound = true;
    defaults.clear();
    for (const auto& curve : current.curves) defaults.push_back({curve.property, Read(curve.property)});
}

void Animator::RestoreDefaults() {
    if (!bound) return;
    for (const Binding& b : defaults) Write(b.property, b.defaultValue);
}

// The binding is kept, so the defaults stay those read before the clip first played, not the
// values of a pose.
void Animator::Rebind() {
    RestoreDefaults();
    elapsed = 0;
}

void Animator::Update() {
    if (current.curves.empty()) return;
    elapsed += (useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * speed;
    if (current.length <= 0)
        elapsed = 0;
    else if (current.loop)
        elapsed = std::fmod(elapsed, current.length);
    else if (elapsed > current.length)
        elapsed = current.length;
    Evaluate(elapsed);
}

void Animator::Evaluate(float clipTime) {
    Bind();
    for (const auto& curve : current.curves)
        if (!curve.keys.empty()) Write(curve.property, Sample(curve, clipTime));
}

void Animator::ForeseeScales(float step, std::vector<Vector3>& scales) const {
    scales.clear();
    if (step <= 0) return;
    for (const auto& curve : current.curves) {
        if (curve.property != AnimationClip::Property::LocalScale || curve.keys.empty()) continue;
        const int frames = static_cast<int>(std::ceil(std::max(current.length, 0.0f) / step));
        for (int i = 0; i <= frames; ++i) {
            // The last step is cut to the clip's end: length 1 and step 0.3 give 4 frames, sampled
            // at 0, 0.3, 0.6, 0.9 and 1.
            const Vector3 s = Sample(curve, std::min(static_cast<float>(i) * step, current.length));
            const bool seen = std::any_of(scales.begin(), scales.end(),
                                          [&](const Vector3& v) { return (v - s).sqrMagnitude() < 1e-8f; });
            if (!seen) scales.push_back(s);
        }
    }
}

// Needs at least one key, which both callers check, and keys in time order. Times outside the keys
// hold the first or last value. For Pulse(1, 1.1) at 0.25 the keys at 0 and 0.5 give u = 0.5 and a
// scale of 1.05.
Vector3 Animator::Sample(const AnimationClip::Curve& curve, float t) {
    const auto& k = curve.keys;
    if (t <= k.front().time) return k.front().value;
    for (size_t i = 1; i < k.size(); ++i) {
        if (t > k[i].time) continue;
        float span = k[i].time - k[i - 1].time;
        float u = span > 0 ? (t - k[i - 1].time) / span : 1;
        return k[i - 1].value + (k[i].value - k[i - 1].value) * u;
    }
    return k.back().value;
}

// Without the component the property needs, this gives zeros, and Write does nothing in that same
// case.
Vector3 Animator::Read(AnimationClip::Property p) const {
    switch (p) {
        case AnimationClip::Property::LocalScale:
            return transform()->localScale();
        case AnimationClip::Property::AnchoredPosition:
            if (auto* rt = gameObject()->transformAs<RectTransform>()) {
                Vector2 a = rt->anchoredPosition();
                return {a.x, a.y, 0};
            }
            return {};
        case AnimationClip::Property::ColorAlpha:
            if (auto* g = GetComponent<Graphic>()) return {g->color().a, 0, 0};
            return {};
    }
    return {};
}

void Animator::Write(AnimationClip::Property p, Vector3 v) {
    switch (p) {
        case AnimationClip::Property::LocalScale:
            transform()->SetLocalScale(v);
            break;
        case AnimationClip::Property::AnchoredPosition:
            if (auto* rt = gameObject()->transformAs<RectTransform>()) rt->SetAnchoredPosition({v.x, v.y});
            break;
        case AnimationClip::Property::ColorAlpha:
            if (auto* g = GetComponent<Graphic>()) g->SetColor(g->color().WithAlpha(v.x));
            break;
    }
}

}  // namespace engine::ui
