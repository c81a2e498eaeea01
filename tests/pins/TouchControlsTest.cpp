// The touch controls besides the pins themselves: the pin outline under the finger, objects
// dragged by the finger, and the development reset key.
#include <gtest/gtest.h>

#include "PlayfieldTest.hpp"
#include "pins/MoveWithTouch.hpp"
#include "pins/OutLineOnTouchScript.hpp"
#include "pins/PinPrefab.hpp"
#include "pins/Reset.hpp"
#include "render/OutlineEffect.hpp"

class TouchControlsTest : public PlayfieldTest {
  protected:
    bool lit(GameObject* pin) {
        auto* script = pin->getComponent<OutLineOnTouchScript>();
        bool all = true, any = false;
        for (OutlineEffect* o : {script->outlineScriptHead.get(), script->outlineScriptPin.get(),
                                 script->outlineScriptTip.get()}) {
            all = all && o->enabled();
            any = any || o->enabled();
        }
        EXPECT_EQ(all, any) << "the three outlines switch together";
        return all;
    }
};

TEST_F(TouchControlsTest, TheOutlineLightsUnderTheGrabbingFingerAndGoesOutOnLiftOnlyOnItsPin) {
    GameObject *a = nullptr, *b = nullptr;
    open([&](Scene& s) {
        a = &PinPrefab::build(s, {0, 0}, 0, 3, {3, 0});
        b = &PinPrefab::build(s, {0, 4}, 0, 3, {3, 4});
    });
    EXPECT_FALSE(lit(a));
    press({0, 0});
    EXPECT_TRUE(lit(a));
    EXPECT_FALSE(lit(b));
    moveTo({0, 4});  // the lock is taken: the other pin does not light
    EXPECT_FALSE(lit(b));
    lift();
    EXPECT_FALSE(lit(a));
    // From an empty spot onto a free head.
    press({2, -3});
    moveTo({0, 4.1f});
    EXPECT_TRUE(lit(b));
    // Paused, it stays as it was.
    setState(LevelManagerScript::GameState::Pause);
    lift();
    EXPECT_TRUE(lit(b));
}

TEST_F(TouchControlsTest, MoveWithTouchPicksTheObjectUpWhenTheFingerSlidesOntoItAndFollows) {
    GameObject* box = nullptr;
    open(
        [&](Scene& s) {
            box = &s.createObject("Box");
            box->transform().setPosition({2, 2});
            box->addComponent<BoxCollider2D>().setSize({1, 1});
            box->addComponent<MoveWithTouch>();
        },
        /*playing=*/false);  // it follows the finger in every level state
    press({-2, -2});
    moveTo({-1, -1});
    EXPECT_EQ(box->transform().position(), Vec2(2, 2));
    moveTo({2.2f, 2.1f});
    EXPECT_NEAR(box->transform().position().x, 2.2f, 1e-3f);
    moveTo({-3, 0});  // off the object: it still follows
    EXPECT_NEAR(box->transform().position().x, -3.0f, 1e-3f);
    lift();
    EXPECT_FALSE(box->getComponent<MoveWithTouch>()->moveAllowed);
    press({1, 1});  // a new touch elsewhere does not move it
    moveTo({1, 1.5f});
    EXPECT_NEAR(box->transform().position().x, -3.0f, 1e-3f);
}

TEST_F(TouchControlsTest, TheRKeyLoadsTheSceneAgain) {
    open([&](Scene& s) { s.createObject("Resetter").addComponent<Reset>(); });
    scene().createObject("Marker");
    frames(1);
    ASSERT_NE(scene().find("Marker"), nullptr);
    engine->input().keyDown("R");
    frames(1);
    engine->input().keyUp("R");
    frames(1);
    EXPECT_EQ(scene().name(), "Level1");
    EXPECT_EQ(scene().find("Marker"), nullptr);
    EXPECT_NE(scene().find("Resetter"), nullptr);
}
