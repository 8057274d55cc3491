/*
 * Keeps one camera registered with the scene's RenderWorld and converts between window pixels and
 * world units. Both conversions go through ViewportFor, so the bars are allowed for in the same
 * way in each direction.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderWorld.h"

namespace engine {

void Camera::OnEnable() {
    auto& world = scene()->System<RenderWorld>();
    if (!world.camera()) world.SetCamera(this);
}

void Camera::OnDisable() {
    auto& world = scene()->System<RenderWorld>();
    // Another camera may hold the place, so only the holder clears it; no other enabled camera is
    // put in its stead here.
    if (world.camera() == this) world.SetCamera(nullptr);
}

Camera::Viewport Camera::ViewportFor(float windowWidth, float windowHeight) {
    Viewport v;
    float aspect = referenceWidth / referenceHeight;
    if (windowWidth <= 0 || windowHeight <= 0) return v;
    // The aspect is 0.5625: a 1920 by 1080 window gets a view 607.5 wide at x = 656.25, a 1080 by
    // 2400 one a view 1920 high at y = 240.
    if (windowWidth / windowHeight > aspect) {  // wider: bars left and right
        v.height = windowHeight;
        v.width = windowHeight * aspect;
        v.x = (windowWidth - v.width) * 0.5f;
    } else {  // taller: bars above and below
        v.width = windowWidth;
        v.height = windowWidth / aspect;
        v.y = (windowHeight - v.height) * 0.5f;
    }
    return v;
}

Vector3 Camera::ScreenToWorld(Vector2 p, float windowWidth, float windowHeight) const {
    Viewport v = ViewportFor(windowWidth, windowHeight);
    if (v.width <= 0) return {};
    Vector3 c = transform()->position();
    float u = (p.x - v.x) / v.width - 0.5f;
    // Window y grows downwards and world y upwards, hence the reversed sign.
    float w = 0.5f - (p.y - v.y) / v.height;
    return {c.x + u * viewWidth(), c.y + w * viewHeight(), 0};
}

Vector2 Camera::WorldToScreen(Vector3 world, float windowWidth, float windowHeight) const {
    Viewport v = ViewportFor(windowWidth, windowHeight);
    Vector3 c = transform()->position();
    float u = (world.x - c.x) / viewWidth() + 0.5f;
    float w = 0.5f - (world.y - c.y) / viewHeight();
    return {v.x + u * v.width, v.y + w * v.height};
}

}  // namespace engine
