#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

// The orthographic camera. It shows the reference portrait view (referenceWidth × referenceHeight pixels,
// 2 × orthographicSize world units high) whole in any window: letterboxed or pillarboxed, never cut.
class Camera : public Component {
  public:
    static constexpr float referenceWidth = 1080, referenceHeight = 1920;

    struct Viewport {
        float x = 0, y = 0, width = 0, height = 0;  // window pixels, origin top left
    };

    float orthographicSize = 16;  // half the view's height in world units
    Color backgroundColor = Color::Bytes(12, 18, 40);
    Color barColor = Color::Bytes(5, 8, 20);  // letterbox and pillarbox bars

    float viewHeight() const { return orthographicSize * 2; }
    float viewWidth() const { return viewHeight() * referenceWidth / referenceHeight; }
    // World units per reference pixel (a canvas scales its pixels by this).
    float worldPerReferencePixel() const { return viewHeight() / referenceHeight; }

    // Where the reference view lies in a window of that size (the same for every camera).
    static Viewport ViewportFor(float windowWidth, float windowHeight);
    Vector3 ScreenToWorld(Vector2 windowPoint, float windowWidth, float windowHeight) const;
    Vector2 WorldToScreen(Vector3 world, float windowWidth, float windowHeight) const;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
