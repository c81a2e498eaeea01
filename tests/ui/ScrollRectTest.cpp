/*
 * Plays drags, flicks and taps on a scrolling viewport and checks the offset, the page and which
 * buttons react. The fixture puts wide content with two buttons under a masked viewport, and
 * records clicks and page changes. A gesture only starts the movement that follows it, so tests
 * call settle before they read a resting position. The offset runs from 0 to 2400 - 800 = 1600,
 * and a page is the viewport's width.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestScene.hpp"
#include "ui/Button.hpp"
#include "ui/Image.hpp"
#include "ui/RectMask.hpp"
#include "ui/RectTransform.hpp"
#include "ui/ScrollRect.hpp"
#include "ui/UiFactory.hpp"
#include "ui/UiLookup.hpp"

namespace {
// An 800 x 600 viewport at (140, 400) over content three pages wide, with a button on page 1.
class ScrollRectTest : public ::testing::Test {
  protected:
    void build(bool paging, bool inertia = false) {
        ui.build([=, this](Scene& scene) {
            GameObject& canvas = UiFactory::canvas(scene, "Canvas");
            Image& view = UiFactory::image(
                scene, "Scroll", canvas,
                {.anchor = {0, 0}, .position = {140, 400}, .size = {800, 600}, .pivot = {0, 0}}, Sprite{});
            view.gameObject().addComponent<RectMask>();
            GameObject& content = UiFactory::element(
                scene, "Content", view.gameObject(),
                {.anchor = {0, 0}, .position = {0, 0}, .size = {2400, 600}, .pivot = {0, 0}});
            // At offset 0 the button's centre is on screen at (140 + 400, 400 + 300) = (540, 700),
            // the point the tests tap.
            Button& button = UiFactory::button(scene, "Level", content,
                                               {.anchor = {0, 0}, .position = {400, 300}, .size = {300, 200}},
                                               Sprite{}, "1");
            button.onClick.AddListener([this] { ++clicks; });
            UiFactory::button(scene, "FarLevel", content,
                              {.anchor = {0, 0}, .position = {2000, 300}, .size = {300, 200}}, Sprite{}, "3");
            scroll = &view.gameObject().addComponent<ScrollRect>();
            scroll->content = content.getComponent<RectTransform>();
            scroll->paging = paging;
            scroll->inertia = inertia;
            scroll->onPageChanged.AddListener([this](int page) { pages.push_back(page); });
        });
    }
    // Runs enough frames for a spring back, a coast or a page turn to finish. The tests compare
    // the end position exactly, so a slower animation would need more frames here.
    void settle() {
        for (int i = 0; i < 60; ++i) ui.frame();
    }
    UiTestScene ui;
    ScrollRect* scroll = nullptr;
    int clicks = 0;
    std::vector<int> pages;
};

TEST_F(ScrollRectTest, DraggingMovesTheContentWithTheFingerAndTapsNothing) {
    build(false);
    ui.drag({800, 700}, {400, 720});
    EXPECT_FLOAT_EQ(scroll->scrollOffset(), 400.0f) << "horizontal only, and exactly with the finger";
    settle();
    EXPECT_FLOAT_EQ(scroll->scrollOffset(), 400.0f) << "no coasting without inertia";
    EXPECT_EQ(clicks, 0);

    // Past the right end the content gives a little, then springs back to the end.
    ui.press({900, 700});
    // The content starts at 400 and the finger travels 1800 to the left, which unhindered would
    // give 2200, beyond the end at 1600. The drag also has to go on after the finger has left the
    // viewport.
    for (int x = 800; x >= -900; x -= 100) ui.moveTo({static_cast<float>(x), 700});
    EXPECT_GT(scroll->scrollOffset(), 1600.0f);
    EXPECT_LT(scroll->scrollOffset(), 1600.0f + 800.0f);
    ui.release({-900, 700});
    settle();
    EXPECT_FLOAT_EQ(scroll->scrollOffset(), 1600.0f);
}

TEST_F(ScrollRectTest, AFlickCoastsWithInertiaAndStaysInBounds) {
    build(false, true);
    // The touch is lifted where the last move ended, so that frame adds no travel: the coasting
    // must come from the speed of the moves before it, 50 pixels a frame.
    ui.drag({900, 700}, {700, 700}, 4);
    float released = scroll->scrollOffset();
    settle();
    EXPECT_GT(scroll->scrollOffset(), released);
    EXPECT_LE(scroll->scrollOffset(), 1600.0f);
}

TEST_F(ScrollRectTest, PagingTurnsAPageOnlyForASwipeOfAtLeastTheThreshold) {
    build(true);
    ui.drag({800, 700}, {700, 700});  // an eighth of a page
    settle();
    EXPECT_FLOAT_EQ(scroll->scrollOffset(), 0.0f);
    ui.drag({800, 700}, {640, 700});  // a fifth
    settle();
    EXPECT_FLOAT_EQ(scroll->scrollOffset(), 800.0f);
    EXPECT_EQ(scroll->currentPage(), 1);
    // Three quarters of a page still turns just one page, from 1 to 2.
    ui.drag({800, 700}, {200, 700});
    ui.drag({800, 700}, {200, 700});  // already on the last page
    settle();
    EXPECT_EQ(scroll->currentPage(), 2);
    EXPECT_FLOAT_EQ(scroll->scrollOffset(), 1600.0f);
    scroll->previousPage();
    settle();
    EXPECT_FLOAT_EQ(scroll->scrollOffset(), 800.0f);
    // Neither the short swipe that sprang back nor the swipe on the last page is reported, but a
    // turn asked for by code is.
    EXPECT_EQ(pages, (std::vector<int>{1, 2, 1}));
}

TEST_F(ScrollRectTest, ButtonsInTheContentAreTappedWhereTheyAreShown) {
    build(true);
    ui.tap({540, 700});
    EXPECT_EQ(clicks, 1);
    // value() throws when there is no point, so a button that is wholly clipped must still give
    // one. Its centre is at 140 + 2000 = 2140, right of the viewport's edge at 940.
    EXPECT_FALSE(UiLookup::screenPointOf(ui.scene(), "FarLevel").value().x < 940.0f)
        << "clipped away: its centre is off the viewport";
    // The tap follows without settle, so the page has to be in place at once. The button's centre
    // is then at 540 - 800 = -260.
    scroll->goToPage(1, false);
    ui.tap({540, 700});
    EXPECT_EQ(clicks, 1) << "the button moved away with its page";
    // A part of the button hidden by the viewport's mask cannot be tapped.
    scroll->goToPage(0, false);
    RectTransform* content = scroll->content.get();
    // The button now spans x from 40 to 340, of which the viewport shows 140 to 340. That makes
    // 120 a point on the button but outside the mask, and 240 the middle of what is left.
    content->setAnchoredPosition({-350, 0});
    ui.tap({120, 700});  // over the button's left end, outside the viewport
    EXPECT_EQ(clicks, 1);
    auto visible = UiLookup::screenPointOf(ui.scene(), "Level");
    ASSERT_TRUE(visible);
    EXPECT_FLOAT_EQ(visible->x, 240.0f) << "the middle of the part left in view";
}
}  // namespace
