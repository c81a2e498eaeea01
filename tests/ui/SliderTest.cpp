/*
 * Checks how a slider clamps, snaps and reports its value, whether it is set by code or by touch.
 * The fixture builds one slider with the given range and starting value and records every change
 * it reports. Comparing that record as a whole shows the missing reports as well as the expected
 * ones.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestScene.hpp"
#include "ui/Slider.hpp"
#include "ui/UiFactory.hpp"

namespace {
class SliderTest : public ::testing::Test {
  protected:
    // A 600 x 100 slider from x = 240 to 840 at y = 500; the handle's centre runs from 290 to 790.
    void build(float min, float max, float value, bool whole) {
        ui.build([=, this](Scene& scene) {
            GameObject& canvas = UiFactory::canvas(scene, "Canvas");
            GameObject& o = UiFactory::element(
                scene, "Volume", canvas, {.anchor = {0, 0}, .position = {540, 500}, .size = {600, 100}});
            slider = &o.addComponent<Slider>();
            // The fields are written directly, not through setValue, as a designer's values would
            // be; the starting value must not show up in heard.
            slider->minValue = min;
            slider->maxValue = max;
            slider->value = value;
            slider->wholeNumbers = whole;
            slider->onValueChanged.AddListener([this](float v) { heard.push_back(v); });
        });
    }
    UiTestScene ui;
    Slider* slider = nullptr;
    std::vector<float> heard;
};

TEST_F(SliderTest, OnlyRealChangesAreNoticed) {
    build(0.0f, 1.0f, 0.25f, false);
    slider->setValue(0.5f);
    slider->setValue(0.5f);
    slider->setValue(5.0f);  // clamped to 1
    slider->setValue(7.0f);  // still 1
    slider->setValueWithoutNotify(0.0f);
    slider->setValue(-1.0f);  // clamped to 0, where it already is
    EXPECT_EQ(heard, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_EQ(slider->value, 0.0f);
}

TEST_F(SliderTest, WholeNumbersSnapAndSnappingToTheSameNumberIsNoChange) {
    build(0.0f, 10.0f, 3.4f, true);
    EXPECT_EQ(slider->value, 3.0f) << "the designer's value snaps too, silently";
    slider->setValue(3.2f);
    // Snapping comes before the comparison: 3.2 becomes 3, which is no change, and 3.6 becomes 4.
    slider->setValue(3.6f);
    EXPECT_EQ(heard, (std::vector<float>{4.0f}));
}

TEST_F(SliderTest, PressingAndDraggingMoveTheValueToTheFinger) {
    build(0.0f, 100.0f, 0.0f, true);
    // The value follows the handle's run of 500 pixels, not the full width: (540 - 290) / 500
    // gives 50, and 690 gives 400 / 500, so 80.
    ui.press({540, 500});  // the middle
    EXPECT_EQ(slider->value, 50.0f);
    ui.moveTo({690, 520});  // three tenths further
    EXPECT_EQ(slider->value, 80.0f);
    ui.moveTo({2000, 500});  // past the end
    // Still beyond 790, so the value stays clamped at 100 and is not reported again.
    ui.moveTo({1000, 500});
    ui.release({1000, 500});
    EXPECT_EQ(slider->value, 100.0f);
    EXPECT_EQ(heard, (std::vector<float>{50.0f, 80.0f, 100.0f}));

    slider->interactable = false;
    ui.drag({800, 500}, {300, 500});
    EXPECT_EQ(slider->value, 100.0f);
}
}  // namespace
