/*
 * Checks how anchors, pivot, offset and size turn into a rect, and how that rect reacts to a
 * parent's size, a moved transform, a new parent and a scale. SetUp builds a scene holding just a
 * canvas, and the tests add elements to it while it is live. They set fields and read rect() or
 * screenRect() straight away, with no frame in between, so the layout has to be brought up to date
 * by the reading itself. The expected numbers are pixels on a 1080 x 1920 canvas with y growing
 * downwards.
 */
#include <gtest/gtest.h>

#include "UiTestScene.hpp"
#include "ui/Canvas.hpp"
#include "ui/RectTransform.hpp"
#include "ui/UiFactory.hpp"

namespace {
// One row of the placement table. The size is the anchors' span of the parent plus sizeDelta, and
// the pivot sits anchoredPosition away from the matching point between the anchors. For "top bar"
// the width is 1080 - 100 = 980 and the pivot is at x = 540, so the left edge is 540 - 490 = 50.
struct Anchoring {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    RectF expected;
};

void expectRect(const RectF& actual, const RectF& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.w, expected.w, 1e-3f) << what;
    EXPECT_NEAR(actual.h, expected.h, 1e-3f) << what;
}

class RectTransformTest : public ::testing::Test {
  protected:
    // The scene is already loaded here, so callers set the fields after the component was added,
    // unlike elements made inside a ui.build callback.
    RectTransform& add(GameObject& parent, const char* name) {
        return ui.scene().createObject(name, &parent).addComponent<RectTransform>();
    }
    UiTestScene ui;
    GameObject* canvas = nullptr;
    void SetUp() override {
        ui.build([this](Scene& scene) { canvas = &UiFactory::canvas(scene, "Canvas"); });
    }
};

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectInTheCanvas) {
    const Anchoring cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
        {"top left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {200, 100}, {10, 20, 200, 100}},
        {"bottom right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {200, 100}, {870, 1800, 200, 100}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -60}, {20, 30, 1040, 1860}},
        {"top bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 50}, {-100, 200}, {50, 50, 980, 200}},
        {"pivot at bottom left",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 1},
         {0, 0},
         {100, 100},
         {540, 860, 100, 100}},
        {"negative size clamps to nothing", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {-5, 30}, {0, 0, 0, 30}},
    };
    for (const Anchoring& c : cases) {
        RectTransform& rt = add(*canvas, c.name);
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.anchoredPosition;
        rt.sizeDelta = c.sizeDelta;
        expectRect(rt.rect(), c.expected, c.name);
        // Nothing is scaled in this test, so the layout rect and the drawn rect must agree.
        expectRect(rt.screenRect(), c.expected, c.name);
        // The transform carries the pivot in canvas pixels.
        Vec2 pivotAt{c.expected.x + c.pivot.x * c.expected.w, c.expected.y + c.pivot.y * c.expected.h};
        EXPECT_NEAR(rt.transform().position().x, pivotAt.x, 1e-3f) << c.name;
        EXPECT_NEAR(rt.transform().position().y, pivotAt.y, 1e-3f) << c.name;
    }
}

TEST_F(RectTransformTest, ChildrenAreAnchoredInTheirParentAndFollowItsSize) {
    RectTransform& panel = add(*canvas, "Panel");
    panel.sizeDelta = {600, 400};
    panel.anchoredPosition = {0, -100};
    // The panel's top right is (840, 660). The offset puts the corner's pivot at (820, 680), and
    // as the pivot is its own top right, its left edge is at 820 - 100 = 720.
    RectTransform& corner = add(panel.gameObject(), "Corner");
    corner.anchorMin = corner.anchorMax = {1, 0};
    corner.pivot = {1, 0};
    corner.anchoredPosition = {-20, 20};
    corner.sizeDelta = {100, 50};
    expectRect(panel.rect(), {240, 660, 600, 400}, "panel");
    expectRect(corner.rect(), {720, 680, 100, 50}, "corner");

    // The panel grows about its centre, so its right edge goes from 840 to 940 and takes the
    // corner 100 to the right.
    panel.setSizeDelta({800, 400});
    expectRect(corner.rect(), {820, 680, 100, 50}, "corner after the panel grew");
    EXPECT_EQ(corner.anchoredPosition, Vec2(-20, 20));
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheElementAndItsOffset) {
    RectTransform& rt = add(*canvas, "Box");
    rt.sizeDelta = {100, 100};
    // The result is not needed: the call lays the box out first, so that the next line moves an
    // element that already has a place.
    rt.rect();
    rt.transform().setPosition({100, 200});
    expectRect(rt.rect(), {50, 150, 100, 100}, "moved");
    // The offset is worked back from the anchor at the canvas centre: 100 - 540 = -440 and 200 -
    // 960 = -760.
    EXPECT_NEAR(rt.anchoredPosition.x, -440.0f, 1e-3f);
    EXPECT_NEAR(rt.anchoredPosition.y, -760.0f, 1e-3f);

    // A field set afterwards wins over the earlier move.
    rt.anchoredPosition = {0, 0};
    expectRect(rt.rect(), {490, 910, 100, 100}, "field set");
}

TEST_F(RectTransformTest, ReparentingKeepsThePlaceOrTheOffsetAsAsked) {
    RectTransform& left = add(*canvas, "Left");
    left.anchorMin = left.anchorMax = left.pivot = {0, 0};
    left.sizeDelta = {300, 300};
    RectTransform& right = add(*canvas, "Right");
    right.anchorMin = right.anchorMax = right.pivot = {1, 0};
    right.sizeDelta = {300, 300};
    RectTransform& item = add(left.gameObject(), "Item");
    item.sizeDelta = {100, 100};
    expectRect(item.rect(), {100, 100, 100, 100}, "in the left box");
    right.applyLayout();  // laid out, as anything built in an earlier frame is

    item.transform().setParent(&right.transform(), true);
    expectRect(item.rect(), {100, 100, 100, 100}, "kept its place");

    item.transform().setParent(&left.transform(), false);
    // Cleared because keeping the place in the right box needed an offset of 150 - 930 = -780.
    // Carried along, it would put the item at x = 100 again, and the last check could not tell a
    // kept offset from a kept place.
    item.anchoredPosition = {0, 0};
    item.transform().setParent(&right.transform(), false);
    expectRect(item.rect(), {880, 100, 100, 100}, "kept its offset, centred in the right box");
}

TEST_F(RectTransformTest, TransformScaleScalesTheDrawnRectAboutThePivot) {
    RectTransform& panel = add(*canvas, "Panel");
    panel.sizeDelta = {400, 200};
    RectTransform& child = add(panel.gameObject(), "Child");
    child.anchorMin = child.anchorMax = child.pivot = {0, 0};
    child.sizeDelta = {100, 50};
    panel.transform().setLocalScale({2, 2});
    expectRect(panel.rect(), {340, 860, 400, 200}, "layout size is unscaled");
    expectRect(panel.screenRect(), {140, 760, 800, 400}, "drawn about the centre");
    expectRect(child.screenRect(), {140, 760, 200, 100}, "children scale with it");
    // The scaled child covers x from 140 to 340 and y from 760 to 860. The first point lies
    // outside its unscaled rect, which starts at (340, 860), so the hit test has to use the drawn
    // one.
    EXPECT_TRUE(child.containsScreenPoint({300, 850}));
    EXPECT_FALSE(child.containsScreenPoint({360, 850}));
}
}  // namespace
