// The pins placed by level files: each template builds what its scripts look up (the grab lock,
// the max spot, the parts, the outline), and a pin in a file is pulled by an input script's drag
// from its `position` toward its `maxSpot`.
#include <gtest/gtest.h>

#include "engine/Camera.hpp"
#include "engine/InputScript.hpp"
#include "engine/InputScriptPlayer.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "level/LevelTestFixture.hpp"
#include "pins/DragAndMoveScript.hpp"
#include "pins/DragMoveAndRemoveOnMax.hpp"
#include "pins/MoveWithTouch.hpp"
#include "pins/OutLineOnTouchScript.hpp"
#include "pins/PinGrabManagerScript.hpp"
#include "pins/RotatePIn.hpp"
#include "render/OutlineEffect.hpp"
#include "ui/UiLookup.hpp"

namespace {
using nlohmann::json;

class PinTemplatesTest : public LevelTest {
  protected:
    // Level 1 of the given objects, opened and played.
    void play(json objects) {
        writeLevel(1, "RescueGirl", 30, 20, 10, std::move(objects));
        open(1);
        startPlaying();
    }
    // Plays a drag of an input script, from now on, and the frame that lifts the finger.
    void drag(Vec2 from, Vec2 to, int steps) {
        std::string error;
        const json action = {{"frame", 0},
                             {"drag", {{"from", {from.x, from.y}}, {"to", {to.x, to.y}}, {"frames", steps}}}};
        auto script = InputScript::parse(json::array({action}).dump(), "drag.json", error);
        ASSERT_TRUE(script) << error;
        InputScriptPlayer player(
            *script, [this](const std::string& path) { return UiLookup::screenPointOf(scene(), path); }, {});
        while (!player.finished()) {
            ASSERT_TRUE(player.beforeFrame(*engine, error)) << error;
            frames(1);
        }
        frames(1);
    }
    GameObject& only(const char* name) {
        GameObject* o = scene().find(name);
        if (!o) throw std::runtime_error(std::string("no ") + name);
        return *o;
    }
    static bool lit(GameObject& o) {
        for (OutlineEffect* outline : o.getComponentsInChildren<OutlineEffect>(true))
            if (outline->enabled()) return true;
        return false;
    }
};

TEST_F(PinTemplatesTest, APinBuildsWhatItsScriptsLookUpAndADragPullsItTowardItsMaxSpot) {
    play({{{"prefab", "Pin"}, {"position", {-2, 0}}, {"length", 2.5}, {"maxSpot", {1, 0}}},
          {{"prefab", "Pin"},
           {"position", {-2, 3}},
           {"maxSpot", {1, 3}},
           {"DragAndMoveScript", {{"pinType", "RemoveOnMax"}, {"shakePrevention", 0.01}}}}});
    ASSERT_EQ(scene().findGameObjectsWithTag("pinmanager").size(), 1u) << "one grab lock for all pins";
    std::vector<GameObject*> pins = scene().findGameObjectsWithTag("pin");
    ASSERT_EQ(pins.size(), 2u);
    DragAndMoveScript& normal = *pins[0]->getComponent<DragAndMoveScript>();
    DragAndMoveScript& gate = *pins[1]->getComponent<DragAndMoveScript>();
    ASSERT_NE(normal.maxSpot.get(), nullptr);
    EXPECT_EQ(normal.maxSpot->transform().position(), (Vec2{1, 0}));
    EXPECT_FLOAT_EQ(normal.pinWidth, 2.5f);
    EXPECT_NE(normal.pinGrabManagerScript.get(), nullptr);
    EXPECT_NE(pins[0]->getComponent<OutLineOnTouchScript>()->col.get(), nullptr);
    EXPECT_EQ(gate.pinType, DragAndMoveScript::PinType::RemoveOnMax);
    EXPECT_FLOAT_EQ(gate.shakePrevention, 0.01f);
    EXPECT_FLOAT_EQ(normal.shakePrevention, 0.008f) << "the component's own";

    // The pin follows the finger along its line; it rests once its reference point, 0.02 ahead of
    // the head, is within a step (0.15 at the stored speed) of the finger.
    drag({-2, 0}, {1, 0}, 30);
    const float x = pins[0]->transform().position().x;
    EXPECT_GT(x, 1.0f - 0.15f - 0.02f - 1e-4f);
    EXPECT_LE(x, 1.0f);
    EXPECT_FALSE(normal.moveAllowed);
    EXPECT_FALSE(scene().findObjectOfType<PinGrabManagerScript>()->getIsOccupied());
    // A drag that ends a step past the max spot pulls the pin fully out: the gate falls.
    drag({-2, 3}, {2, 3}, 30);
    EXPECT_TRUE(gate.isRemoved());
    EXPECT_EQ(pins[1]->tag(), "Untagged");
}

TEST_F(PinTemplatesTest, AFallOutPinFallsTheMomentItReachesItsMaxSpot) {
    play({{{"prefab", "FallOutPin"}, {"position", {-2, 0}}, {"maxSpot", {-1.4f, 0}}}});
    GameObject& object = only("FallOutPin");
    DragAndMoveScript& pin = *object.getComponent<DragAndMoveScript>();
    EXPECT_EQ(pin.pinType, DragAndMoveScript::PinType::RemoveOnMax) << "pink, as a pin that falls out";
    // The finger holds the head, then reaches well past the max spot and stays there.
    engine->input().pointerDown(Camera::main()->worldToScreenPoint({-2, 0}));
    frames(1);
    engine->input().pointerMove(Camera::main()->worldToScreenPoint({3, 0}));
    ASSERT_TRUE(runUntil([&] { return pin.atMaxSpot(); }, 20));
    EXPECT_TRUE(pin.isRemoved()) << "in the very frame it arrived, not the next held one";
    EXPECT_FALSE(pin.moveAllowed);
    EXPECT_FALSE(scene().findObjectOfType<PinGrabManagerScript>()->getIsOccupied());
    engine->input().pointerUp(engine->input().pointerPosition());
    frames(30);
    EXPECT_LT(object.transform().position().y, -0.5f) << "it falls";
}

TEST_F(PinTemplatesTest, ASlidePinRunsAlongItsLineAndDropsOutAtItsMaxSpot) {
    play({{{"prefab", "SlidePin"},
           {"position", {-2, 0}},
           {"maxSpot", {1, 0}},
           {"DragMoveAndRemoveOnMax", {{"moveSpeed", 6}}}}});
    GameObject& pin = only("SlidePin");
    auto& slide = *pin.getComponent<DragMoveAndRemoveOnMax>();
    EXPECT_FLOAT_EQ(slide.moveSpeed, 6.0f);
    ASSERT_NE(slide.col.get(), nullptr) << "a capsule grab area";
    EXPECT_EQ(pin.getComponent<OutLineOnTouchScript>()->col.get(), slide.col.get()) << "the outline's too";
    EXPECT_EQ(slide.maxSpot->transform().position(), (Vec2{1, 0}));
    EXPECT_EQ(pin.transform().find("Head/Arrows"), nullptr) << "no arrows";
    // Slower than the pin (0.1 a frame): it keeps up with the finger and reaches the end.
    drag({-2, 0}, {1, 0}, 40);
    EXPECT_TRUE(slide.isRemoved());
    EXPECT_EQ(pin.tag(), "Untagged");
    frames(20);
    EXPECT_LT(pin.transform().position().y, -0.2f) << "falling out of the level";
}

TEST_F(PinTemplatesTest, ARotatingPinTurnsWhileAFingerSlidesAndKeepsItsBarInShape) {
    play({{{"prefab", "RotatingPin"},
           {"position", {0, 2}},
           {"length", 2},
           {"RotatePIn", {{"rotatespeed", 60}, {"turnspeed", 30}}}}});
    GameObject& pin = only("RotatingPin");
    EXPECT_FLOAT_EQ(pin.getComponent<RotatePIn>()->rotatespeed, 60.0f);
    auto* bar =
        pin.transform().find("Head/NeedleContainer/Needle")->gameObject().getComponent<BoxCollider2D>();
    EXPECT_EQ(bar->size(), (Vec2{1.0f, 0.26f})) << "sized to its rectangle, stretched by its holder";
    const Vec2 tip = pin.transform().find("Head/NeedleContainer/Needle/Tip")->position();
    EXPECT_NEAR(tip.x, -2.0f, 1e-4f) << "the tip sits at the bar's end";
    drag({-3, -6}, {3, -6}, 30);  // anywhere on the screen, to the right: clockwise, 60 a second
    EXPECT_NEAR(pin.transform().rotation(), -30.0f, 0.5f);
    EXPECT_NE(pin.getComponent<OutLineOnTouchScript>(), nullptr);
}

TEST_F(PinTemplatesTest, AMovableBlockFollowsTheFingerThatTookItAndLightsUp) {
    play({{{"prefab", "MovableBlock"}, {"position", {0, 0}}, {"size", {1.5, 1}}}});
    GameObject& block = only("MovableBlock");
    EXPECT_EQ(block.getComponent<BoxCollider2D>()->size(), (Vec2{1.5f, 1}));
    ASSERT_NE(block.getComponent<MoveWithTouch>(), nullptr);
    engine->input().pointerDown(Camera::main()->worldToScreenPoint({0.2f, 0.1f}));
    frames(1);
    EXPECT_TRUE(lit(block));
    engine->input().pointerMove(Camera::main()->worldToScreenPoint({2.0f, -3.0f}));
    frames(1);
    EXPECT_EQ(block.transform().position(), (Vec2{2.0f, -3.0f}));
    engine->input().pointerUp(Camera::main()->worldToScreenPoint({2.0f, -3.0f}));
    frames(1);
    EXPECT_FALSE(lit(block));
}
}  // namespace
