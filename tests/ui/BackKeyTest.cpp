#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "UiTestScene.hpp"
#include "ui/BackAction.hpp"
#include "ui/BackKey.hpp"
#include "ui/Canvas.hpp"
#include "ui/UiFactory.hpp"

namespace {
// A scene with back handlers under all UI, on two canvases and on a hidden pop-up; each handler
// writes its name down when it hears a press.
class BackKeyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ui.build([this](Scene& scene) {
            handler(scene.createObject("Logic"), "logic");
            // Created first but drawn last: the sorting order decides, not creation.
            GameObject& top = UiFactory::canvas(scene, "Top", 5);
            handler(UiFactory::element(scene, "Dialog", top, {}), "dialog").gameObject().setActive(false);
            GameObject& canvas = UiFactory::canvas(scene, "Menu", 0);
            GameObject& screen = UiFactory::element(scene, "Screen", canvas, {});
            handler(screen, "screen");
            handler(UiFactory::element(scene, "PopUp", screen, {}), "popup").gameObject().setActive(false);
        });
    }
    BackAction& handler(GameObject& object, const std::string& name) {
        BackAction& back = object.addComponent<BackAction>();
        back.action = [this, name] { heard.push_back(name); };
        return back;
    }
    BackAction& of(const std::string& path) { return *ui.scene().find(path)->getComponent<BackAction>(); }
    GameObject& object(const std::string& path) {
        for (auto& o : ui.scene().objects())
            if (o->name() == path) return *o;
        throw std::runtime_error("no " + path);
    }
    void back() {
        ui.engine.input().keyDown(BackKey::kKeyName);
        ui.frame();
        ui.engine.input().keyUp(BackKey::kKeyName);
        ui.frame();
    }

    UiTestScene ui;
    std::vector<std::string> heard;
};

TEST_F(BackKeyTest, APressReachesOnlyTheTopMostOpenHandler) {
    back();
    EXPECT_EQ(heard, (std::vector<std::string>{"screen"})) << "the UI lies over the scene's own logic";

    object("PopUp").setActive(true);
    back();
    EXPECT_EQ(heard.back(), "popup") << "a child is drawn over its parent";

    object("Dialog").setActive(true);
    back();
    EXPECT_EQ(heard.back(), "dialog") << "a canvas of a higher order lies over the others";

    object("Dialog").setActive(false);
    object("PopUp").setActive(false);
    of("Screen").setEnabled(false);
    back();
    EXPECT_EQ(heard.back(), "logic");
    EXPECT_EQ(heard.size(), 4u) << "one handler per press";
}

TEST_F(BackKeyTest, AHandlerThatSaysItIsOpenCountsWhileItsObjectIsHidden) {
    // A pop-up wanted by a flag is shown by its screen on the next frame; a press in between is
    // still for the pop-up.
    bool wanted = true;
    object("PopUp").getComponent<BackAction>()->open = [&wanted] { return wanted; };
    EXPECT_EQ(BackKey::target(ui.scene()), object("PopUp").getComponent<BackAction>());
    back();
    EXPECT_EQ(heard, (std::vector<std::string>{"popup"}));
    wanted = false;
    back();
    EXPECT_EQ(heard.back(), "screen");
}

TEST_F(BackKeyTest, HeldKeyPressesOnceAndNoHandlerMeansNothingHappens) {
    ui.engine.input().keyDown(BackKey::kKeyName);
    for (int i = 0; i < 5; ++i) ui.frame();
    EXPECT_EQ(heard.size(), 1u);
    ui.engine.input().keyUp(BackKey::kKeyName);
    for (auto* handler : BackKey::inPressOrder(ui.scene()))
        dynamic_cast<Component*>(handler)->setEnabled(false);
    EXPECT_FALSE(BackKey::dispatch(ui.scene()));
}
}  // namespace
