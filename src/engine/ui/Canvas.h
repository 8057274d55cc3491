#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Drawable.h"

namespace engine::ui {

class Graphic;
class RectTransform;

// A camera-space canvas: the root of a UI tree, lying in front of the main camera, its rectangle the
// camera's view in reference pixels (1080 × 1920) and scaled so one reference pixel is
// Camera::worldPerReferencePixel() world units. UI elements' world positions are therefore world units.
// Canvases draw above the world, in sort order (creation order among equal orders). A canvas inside
// another one keeps its parent's layout but draws, and takes the pointer, by its own sort order.
class Canvas : public Component, public Drawable {
  public:
    int sortingOrder() const { return order; }
    void SetSortingOrder(int o) { order = o; }
    // Distance in front of the camera along its view (the picture does not depend on it).
    float planeDistance = 10;
    // Made ahead behind the splash with everything the scene may show (DrawForesight); off for a canvas
    // shown seldom enough that its pictures are better made when it opens (an advertisement).
    bool madeAhead = true;
    // Off: it is drawn, but its graphics take no pointer, which goes to what lies below (a popup on its
    // way out).
    bool blocksRaycasts = true;

    RectTransform* rectTransform() const;
    // No live canvas above it: it follows the camera.
    bool isRootCanvas() const;
    // Puts a root canvas in front of the main camera and sizes it to the view; nothing for a nested one.
    void UpdatePlacement();
    // The draw layer: 1 + its rank among the live canvases.
    int drawLayer() const;
    std::uint32_t creationIndex() const { return index; }

    // This canvas's active, enabled graphics in draw order (a nested canvas's own are left to it).
    const std::vector<Graphic*>& GatherGraphics();

    void CollectDraws(DrawList& list) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void Gather(Transform* t);

    int order = 0;
    std::uint32_t index = 0;
    std::vector<Graphic*> graphics;
    bool reportedMissingRect = false;
};

}  // namespace engine::ui
