#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "UiTestScene.hpp"
#include "ui/Button.hpp"
#include "ui/Image.hpp"
#include "ui/UiEventSystem.hpp"
#include "ui/UiFactory.hpp"
#include "ui/UiLookup.hpp"

namespace {
std::map<std::string, int> clicks;
std::vector<std::string> tapped;

// Records what the world sees of the touch; it updates before the event system.
class WorldProbe : public Component {
  public:
    std::vector<bool> overUi;
    void update() override {
        if (Input::touchCount() > 0) overUi.push_back(UiEventSystem::isPointerOverUi());
    }
};

class TapListener : public Component {
  public:
    void onTapped() override { tapped.push_back(gameObject().name()); }
};

Button& addButton(Scene& scene, GameObject& parent, const std::string& name, Vec2 centre, Vec2 size) {
    Button& b = UiFactory::button(scene, name, parent, {.anchor = {0, 0}, .position = centre, .size = size},
                                  Sprite{}, name);
    b.onClick.AddListener([name] { ++clicks[name]; });
    return b;
}

class ButtonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        clicks.clear();
        tapped.clear();
        ui.build([this](Scene& scene) {
            // Created first but sorted above the base canvas.
            GameObject& overlay = UiFactory::canvas(scene, "Overlay", 5);
            addButton(scene, overlay, "OverlayBtn", {900, 1700}, {200, 200});

            GameObject& base = UiFactory::canvas(scene, "Base", 0);
            addButton(scene, base, "Back", {300, 300}, {400, 400});
            addButton(scene, base, "Front", {300, 300}, {200, 200}).gameObject().addComponent<TapListener>();
            addButton(scene, base, "Under", {800, 300}, {200, 200});
            addButton(scene, base, "Dimmed", {800, 300}, {200, 200}).interactable = false;
            addButton(scene, base, "Below", {300, 900}, {200, 200});
            addButton(scene, base, "Hidden", {300, 900}, {200, 200}).gameObject().setActive(false);
            addButton(scene, base, "Covered", {900, 1700}, {200, 200});
            probe = &scene.createObject("Probe").addComponent<WorldProbe>();
        });
    }
    UiTestScene ui;
    WorldProbe* probe = nullptr;
};

TEST_F(ButtonTest, ATapReachesOnlyTheTopMostActiveInteractableButton) {
    struct Case {
        Vec2 at;
        std::map<std::string, int> expected;
    };
    const Case cases[] = {
        {{300, 300}, {{"Front", 1}}},        // the later sibling is on top
        {{150, 150}, {{"Back", 1}}},         // outside the front button
        {{800, 300}, {}},                    // a dimmed button takes the tap and does nothing
        {{300, 900}, {{"Below", 1}}},        // an inactive button is not there
        {{900, 1700}, {{"OverlayBtn", 1}}},  // the higher sorting order wins
        {{600, 1200}, {}},                   // no UI here
    };
    for (const Case& c : cases) {
        clicks.clear();
        ui.tap(c.at);
        EXPECT_EQ(clicks, c.expected) << "tap at " << c.at.x << "," << c.at.y;
    }
    EXPECT_EQ(tapped, std::vector<std::string>{"Front"}) << "the button's object hears onTapped";
}

TEST_F(ButtonTest, AClickNeedsTheTouchToBeginAndEndOnTheButton) {
    ui.press({300, 300});
    ui.release({600, 1200});
    ui.press({600, 1200});
    ui.release({300, 300});
    EXPECT_TRUE(clicks.empty());
    // Sliding around and back still counts: the touch ends on the button it began on.
    ui.press({300, 300});
    ui.moveTo({600, 1200});
    ui.release({310, 310});
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"Front", 1}}));
}

TEST_F(ButtonTest, ButtonsTurnedOffAfterThePressDoNotClick) {
    ui.press({300, 300});
    ui.scene().find("Front")->getComponent<Button>()->interactable = false;
    ui.release({300, 300});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ButtonTest, TheWorldKnowsWhenTheTouchBelongsToTheUi) {
    ui.press({300, 300});
    ui.moveTo({600, 1200});  // leaving the button keeps the touch with the UI
    ui.release({600, 1200});
    ui.press({600, 1200});
    ui.moveTo({300, 300});  // a world touch stays with the world over a button
    ui.release({300, 300});
    EXPECT_EQ(probe->overUi, (std::vector<bool>{true, true, true, false, false, false}));
}

TEST_F(ButtonTest, LookupGivesTheCentreToTapAndADirectTap) {
    auto point = UiLookup::screenPointOf(ui.scene(), "Base/Front");
    ASSERT_TRUE(point);
    EXPECT_EQ(*point, Vec2(300, 300));
    EXPECT_FALSE(UiLookup::screenPointOf(ui.scene(), "Hidden"));
    EXPECT_FALSE(UiLookup::screenPointOf(ui.scene(), "Probe")) << "not a UI object";

    EXPECT_TRUE(UiLookup::tap(ui.scene(), "Back"));
    EXPECT_FALSE(UiLookup::tap(ui.scene(), "Dimmed"));
    EXPECT_FALSE(UiLookup::tap(ui.scene(), "Nothing"));
    // The label inside a button passes the tap to it.
    EXPECT_TRUE(UiLookup::tap(ui.scene(), "Under/Text"));
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"Back", 1}, {"Under", 1}}));
}
}  // namespace
