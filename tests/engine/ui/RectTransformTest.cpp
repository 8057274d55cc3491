/*
 * Checks how UI rectangles are laid out and turned into world positions. In the fixture's view of
 * 18 × 32 units a canvas measures 1080 × 1920 reference pixels, so 60 pixels make one unit: rects,
 * offsets and anchored positions are checked in pixels, world positions and corners in units. The
 * fixture cases build elements under a canvas, change an anchor, a size or a transform and read
 * the result back at once, with no frame run in between. The case outside the fixture does need a
 * frame, because its canvas exists before its camera.
 */
#include <gtest/gtest.h>

#include <array>

#include "UiFixture.h"

using engine::Vector2;
using engine::Vector3;
using engine::ui::RectTransform;

namespace {
// Compares x and y and leaves z out, so an expected point can be written with two numbers.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}
// x and y are the lower left corner measured from the element's own pivot, in pixels: a centred
// pivot gives minus half the size.
void ExpectRect(const RectTransform::Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}
}  // namespace

using RectTransformLayout = UiFixture;

TEST_F(RectTransformLayout, CanvasCoversTheCameraViewInReferencePixels) {
    auto* canvas = MakeCanvas("Canvas");
    RectTransform* root = canvas->rectTransform();
    ExpectRect(root->rect(), -540, -960, 1080, 1920);
    std::array<Vector3, 4> corners;
    root->GetWorldCorners(corners);
    // The corners run clockwise from the lower left: lower left, upper left, upper right, lower
    // right. Code that takes 0 and 2 as opposite corners depends on this order.
    ExpectNear(corners[0], {-9, -16});
    ExpectNear(corners[1], {-9, 16});
    ExpectNear(corners[2], {9, 16});
    ExpectNear(corners[3], {9, -16});
}

TEST_F(RectTransformLayout, PointAnchorsPlaceTheElementInWorldUnits) {
    auto* canvas = MakeCanvas("Canvas");
    struct Case {
        Vector2 anchor, pivot, position;
        Vector3 world;
    };
    // One reference pixel is 32 / 1920 = 1/60 world unit.
    const Case cases[] = {
        {{0, 1}, {0.5f, 0.5f}, {0, 0}, {-9, 16}},     // top-left corner
        {{1, 0}, {0.5f, 0.5f}, {0, 0}, {9, -16}},     // bottom-right corner
        {{0.5f, 0.5f}, {0, 0}, {60, -120}, {1, -2}},  // centre, moved
        {{0.5f, 1}, {0.5f, 1}, {0, -60}, {0, 15}},    // top middle, hanging down
    };
    for (const Case& c : cases) {
        RectTransform* rt = MakeElement("e", canvas->transform(), c.anchor, {120, 60});
        rt->SetPivot(c.pivot);
        rt->SetAnchoredPosition(c.position);
        // position() is the world point of the pivot. In the third case the anchor is the centre,
        // so (60, -120) px gives (60 / 60, -120 / 60) = (1, -2); in the fourth the anchor is at y
        // = 16 and 60 px down gives 15.
        ExpectNear(rt->position(), c.world);
    }
}

TEST_F(RectTransformLayout, CameraElsewhereMovesTheCanvasWithIt) {
    camera->transform()->SetPosition({4, -2, -10});
    // Half the view's height is now 8 units, and half its width 8 × 540 / 960 = 4.5. The top-left
    // corner is therefore at (4 - 4.5, -2 + 8) = (-0.5, 6).
    camera->orthographicSize = 8;
    auto* canvas = MakeCanvas("Canvas");
    RectTransform* corner = MakeElement("corner", canvas->transform(), {0, 1});
    ExpectNear(corner->position(), {4 - 4.5f, -2 + 8});
}

TEST(RectTransformPlacement, CanvasMadeBeforeTheCameraIsPlacedByTheFirstFrame) {
    engine::Scene scene;
    engine::ui::Canvas* canvas = nullptr;
    {
        engine::Scene::BuildScope build(scene);
        canvas = scene.CreateObjectWith<RectTransform>("Canvas")->AddComponent<engine::ui::Canvas>();
        scene.CreateObject("Main Camera")
            ->AddComponent<engine::Camera>()
            ->transform()
            ->SetPosition({1, 0, -10});
    }
    // The canvas had no camera to follow when it was added, so its place and its scale of 1/60 are
    // checked after one frame.
    scene.Step(1 / 60.0f);
    ExpectNear(canvas->rectTransform()->position(), {1, 0});
    EXPECT_NEAR(canvas->rectTransform()->lossyScale().x, 1 / 60.0f, 1e-6f);
}

TEST_F(RectTransformLayout, StretchAnchorsFollowTheParentsSize) {
    auto* canvas = MakeCanvas("Canvas");
    RectTransform* panel = MakeElement("panel", canvas->transform(), {0.5f, 0.5f}, {400, 200});
    RectTransform* fill = MakeElement("fill", panel, {0.5f, 0.5f});
    fill->SetAnchors({0, 0}, {1, 1});
    // With stretched anchors the size delta is added to the parent's size: 400 - 20 = 380 wide and
    // 200 - 20 = 180 high.
    fill->SetSizeDelta({-20, -20});  // 10 px margin all round
    ExpectRect(fill->rect(), -190, -90, 380, 180);
    EXPECT_EQ(fill->offsetMin(), (Vector2{10, 10}));
    EXPECT_EQ(fill->offsetMax(), (Vector2{-10, -10}));

    // The parent grows: the stretched child grows with it, a right-pinned grandchild moves with the edge.
    RectTransform* badge = MakeElement("badge", fill, {1, 0.5f}, {40, 40}, {-20, 0});
    // The panel's own anchors coincide, so its width becomes 600. The fill is then 600 - 20 = 580
    // wide with its right edge at 290, and the badge, pinned 20 px inside that edge, sits at 270
    // while its anchored position stays the same.
    panel->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 600);
    ExpectRect(fill->rect(), -290, -90, 580, 180);
    EXPECT_NEAR(badge->localPosition().x, 270, 1e-3f);
    EXPECT_EQ(badge->anchoredPosition(), (Vector2{-20, 0}));

    // Half-width stretch from the left, pivot at the left edge.
    RectTransform* left = MakeElement("left", panel, {0, 0});
    left->SetAnchors({0, 0}, {0.5f, 1});
    left->SetPivot({0, 0.5f});
    left->SetSizeDelta({0, 0});
    // Half of 600 gives the width of 300. The rect starts at x = 0 because the pivot is on the
    // left edge, and that pivot lies on the panel's left edge, at -300.
    ExpectRect(left->rect(), 0, -100, 300, 200);
    EXPECT_NEAR(left->localPosition().x, -300, 1e-3f);
    EXPECT_NEAR(left->localPosition().y, 0, 1e-3f);
}

TEST_F(RectTransformLayout, OffsetsAndSizeKeepTheAnchors) {
    auto* canvas = MakeCanvas("Canvas");
    RectTransform* bar = MakeElement("bar", canvas->transform(), {0, 1});
    bar->SetAnchors({0, 1}, {1, 1});
    bar->SetPivot({0.5f, 1});
    // The offsets are the distances of the lower left and upper right corners from their anchors.
    // Here they give a size delta of (0, 200): full width, 200 px high, hanging from the top edge
    // where the pivot is.
    bar->SetOffsetMin({0, -200});
    bar->SetOffsetMax({0, 0});
    ExpectRect(bar->rect(), -540, -200, 1080, 200);
    ExpectNear(bar->position(), {0, 16});
    bar->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 300);
    EXPECT_NEAR(bar->rect().height, 300, 1e-3f);
    // Setting the size along one axis must leave the other alone, or the bar would lose its
    // full-width stretch.
    EXPECT_NEAR(bar->sizeDelta().x, 0, 1e-3f);
}

TEST_F(RectTransformLayout, MovingTheTransformMovesTheAnchoredPosition) {
    auto* canvas = MakeCanvas("Canvas");
    RectTransform* panel = MakeElement("panel", canvas->transform(), {0.5f, 0.5f}, {400, 400});
    RectTransform* label = MakeElement("label", panel, {0, 0});
    // A floating score placed at a world position (1, 2): 60 px per unit from the centre, anchor at (-200,
    // -200).
    label->SetPosition({1, 2, 0});
    // World (1, 2) is (60, 120) px from the panel's centre, and the anchor is at (-200, -200), so
    // the anchored position is (60 + 200, 120 + 200).
    EXPECT_NEAR(label->anchoredPosition().x, 260, 1e-3f);
    EXPECT_NEAR(label->anchoredPosition().y, 320, 1e-3f);
    // A later layout change keeps it there.
    panel->SetSizeDelta({400, 400.5f});
    label->SetSizeDelta({50, 50});
    ExpectNear(label->position(), {1, 2 - 0.25f / 60});

    // Reparenting with the world position kept keeps the element where it is.
    RectTransform* other = MakeElement("other", canvas->transform(), {1, 1}, {10, 10});
    Vector3 before = label->position();
    label->SetParent(other, true);
    ExpectNear(label->position(), before);
    // The label keeps its lower left anchors under the new parent. Growing from 10 to 30 px moves
    // that corner by (30 - 10) / 2 = 10 px to the left and down.
    other->SetSizeDelta({30, 30});
    ExpectNear(label->position(), {before.x - 10.0f / 60, before.y - 10.0f / 60});
}

TEST_F(RectTransformLayout, ContainsWorldPointFollowsScaleAndRotation) {
    auto* canvas = MakeCanvas("Canvas");
    RectTransform* box = MakeElement("box", canvas->transform(), {0.5f, 0.5f}, {120, 60});  // 2 × 1 units
    EXPECT_TRUE(box->ContainsWorldPoint({0.9f, 0.4f, 0}));
    EXPECT_FALSE(box->ContainsWorldPoint({1.1f, 0, 0}));
    box->SetLocalRotation(engine::Quaternion::Euler(0, 0, 90));  // now 1 wide, 2 high
    EXPECT_FALSE(box->ContainsWorldPoint({0.9f, 0, 0}));
    EXPECT_TRUE(box->ContainsWorldPoint({0, 0.9f, 0}));
    // The rotation is undone first so that the scale is tested alone: the box now reaches 2 units
    // to each side and 1 up and down.
    box->SetLocalRotation(engine::Quaternion::identity());
    box->SetLocalScale({2, 2, 1});
    EXPECT_TRUE(box->ContainsWorldPoint({1.9f, 0.9f, 0}));
}
