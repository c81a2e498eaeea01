/*
 * Checks that a group keeps its toggles exclusive through taps, calls from code, hiding and a
 * scene change. The fixture builds three toggles in one group, and each change is written to a log
 * as the toggle's index with + for on or - for off. Tests compare the states and the log, since a
 * right final state can still come with reports that should not have been made.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.hpp"
#include "ui/Image.hpp"
#include "ui/Toggle.hpp"
#include "ui/ToggleGroup.hpp"
#include "ui/UiFactory.hpp"

namespace {
class ToggleGroupTest : public ::testing::Test {
  protected:
    // Three toggles side by side at x = 200, 500, 800 (y = 300), each with a check mark.
    void build(int designerOn, bool allowSwitchOff = false) {
        ui.build([=, this](Scene& scene) {
            GameObject& canvas = UiFactory::canvas(scene, "Canvas");
            // The group sits on the canvas object, the parent of all three toggles, so turning
            // that object off hides the group together with its members.
            group = &canvas.addComponent<ToggleGroup>();
            group->allowSwitchOff = allowSwitchOff;
            for (int i = 0; i < 3; ++i) {
                Image& face = UiFactory::image(
                    scene, "Toggle" + std::to_string(i), canvas,
                    {.anchor = {0, 0}, .position = {200.0f + 300 * i, 300}, .size = {200, 100}}, Sprite{});
                Toggle& t = face.gameObject().addComponent<Toggle>();
                // Set as a field while the scene is being built, so it is a starting state and not
                // a change to report. With designerOn at -1 no index matches and none starts on.
                t.isOn = i == designerOn;
                t.group = group;
                t.graphic =
                    &UiFactory::image(scene, "Check", face.gameObject(), {.size = {50, 50}}, Sprite{});
                t.onValueChanged.AddListener(
                    [i, this](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
                toggles.push_back(&t);
            }
        });
    }
    std::vector<bool> states() const {
        std::vector<bool> out;
        for (Toggle* t : toggles) out.push_back(t->isOn);
        return out;
    }
    // Must match the positions given in build; the toggles are 200 wide and 300 apart, so each
    // centre hits just one.
    Vec2 at(int i) const { return {200.0f + 300 * i, 300}; }

    UiTestScene ui;
    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<std::string> log;
};

TEST_F(ToggleGroupTest, TheDesignersChoiceStandsAndATapMovesIt) {
    build(1);
    EXPECT_EQ(states(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(log.empty());
    ui.tap(at(2));
    EXPECT_EQ(states(), (std::vector<bool>{false, false, true}));
    // The order counts: the old toggle reports off before the new one reports on.
    EXPECT_EQ(log, (std::vector<std::string>{"1-", "2+"}));
    // Tapping the one that is on keeps it on, and says nothing.
    ui.tap(at(2));
    EXPECT_EQ(states(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(log.size(), 2u);
    // The check marks follow.
    EXPECT_FALSE(toggles[1]->graphic->enabled());
    EXPECT_TRUE(toggles[2]->graphic->enabled());
}

TEST_F(ToggleGroupTest, ExactlyOneStaysOnWhenNoneWasOnOrTheOneOnGoesAway) {
    build(-1);
    EXPECT_EQ(states(), (std::vector<bool>{true, false, false})) << "the first is turned on at start";
    toggles[0]->gameObject().setActive(false);
    // Toggle 0 was the one on, so the group hands over to the first toggle still active. An
    // inactive toggle also leaves the group's list, which drops to two.
    EXPECT_EQ(group->activeToggle(), toggles[1]);
    EXPECT_EQ(group->toggles().size(), 2u);
    // Coming back still on, it takes over again: still exactly one.
    toggles[0]->gameObject().setActive(true);
    EXPECT_EQ(states(), (std::vector<bool>{true, false, false}));
    // A change made by code goes through the group just as a tap does, and turns toggle 0 off.
    toggles[2]->setIsOn(true);
    EXPECT_EQ(states(), (std::vector<bool>{false, false, true}));
}

TEST_F(ToggleGroupTest, HidingThePanelWithTheGroupKeepsTheChoiceAndSaysNothing) {
    build(1);  // the toggles go inactive one by one, the one that is on before the last
    GameObject& panel = group->gameObject();
    panel.setActive(false);
    panel.setActive(true);
    ui.frame();
    EXPECT_EQ(states(), (std::vector<bool>{false, true, false}));
    // The message is only evaluated when the check fails, which is when the log has a first entry
    // to show.
    EXPECT_TRUE(log.empty()) << log.front();
    EXPECT_EQ(group->toggles().size(), 3u);
    // Nor when the scene that holds them goes.
    ui.engine.scenes().add("Next", [](Scene&) {});
    // This replaces the scene that owns the group and the toggles, so from here on only the log,
    // which belongs to the fixture, may be read.
    ui.engine.loadSceneNow("Next");
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(ToggleGroupTest, AGroupThatAllowsSwitchOffCanHaveNoneOn) {
    build(0, true);
    // Tapping the toggle that is on turns it off here, where a group without allowSwitchOff would
    // keep it on. The next two taps show that at most one is on even so.
    ui.tap(at(0));
    EXPECT_EQ(states(), (std::vector<bool>{false, false, false}));
    ui.tap(at(1));
    ui.tap(at(2));
    EXPECT_EQ(states(), (std::vector<bool>{false, false, true}));
}
}  // namespace
