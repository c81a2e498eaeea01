// The pins that differ from the draggable pin: the constant-speed pin removed at its end, the
// removal offered to scene events, the rotating pin, and the grab lock they share.
#include <gtest/gtest.h>

#include "PlayfieldTest.hpp"
#include "engine/physics/CapsuleCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "pins/DragMoveAndRemoveOnMax.hpp"
#include "pins/RemovePinOnMax.hpp"
#include "pins/RotatePIn.hpp"

class PinVariantsTest : public PlayfieldTest {
  protected:
    // A bare constant-speed pin: body held in place, capsule grab area at its origin, a bar.
    static GameObject& slidePin(Scene& s, const char* name, Vec2 at, float maxX) {
        GameObject& pin = s.createObject(name);
        pin.setTag("pin");
        pin.transform().setPosition(at);
        auto& body = pin.addComponent<Rigidbody2D>();
        body.setConstraints(RigidbodyConstraints2D::FreezeAll);
        body.setGravityScale(0.0f);
        auto& grab = pin.addComponent<CapsuleCollider2D>();
        grab.setSize({0.6f, 0.6f});
        GameObject& bar = s.createObject("Bar", &pin);
        bar.transform().setLocalPosition({-1.5f, 0.0f});
        bar.addComponent<BoxCollider2D>().setSize({2.4f, 0.25f});
        GameObject& spot = s.createObject("MaxSpot");
        spot.transform().setPosition({maxX, at.y});
        pin.addComponent<DragMoveAndRemoveOnMax>().maxSpot = &spot;
        return pin;
    }
    DragMoveAndRemoveOnMax& script(GameObject* o) { return *o->getComponent<DragMoveAndRemoveOnMax>(); }
};

TEST_F(PinVariantsTest, AConstantSpeedPinRunsAtItsSpeedPerSecondWhileTheFingerIsAhead) {
    GameObject* pin = nullptr;
    open([&](Scene& s) { pin = &slidePin(s, "Slide", {0, 0}, 3.0f); });
    press({0, 0});
    ASSERT_TRUE(script(pin).moveAllowed);
    moveTo({0, 0.1f});  // exactly level with the pin's x: no move
    EXPECT_FLOAT_EQ(pin->transform().position().x, 0.0f);
    moveTo({5, 0});
    EXPECT_NEAR(pin->transform().position().x, 4.0f / 60.0f, 1e-5f);
    hold(5);  // however far ahead the finger is
    EXPECT_NEAR(pin->transform().position().x, 6 * 4.0f / 60.0f, 1e-4f);
    moveTo({-5, 0});
    EXPECT_NEAR(pin->transform().position().x, 5 * 4.0f / 60.0f, 1e-4f);
    EXPECT_FALSE(script(pin).IsMovingForward);
    // Twice the frame time, twice the step.
    const float x = pin->transform().position().x;
    engine->runFrame(2.0f / 60.0f);
    EXPECT_NEAR(pin->transform().position().x, x - 8.0f / 60.0f, 1e-4f);
}

// In every orientation the pin runs along its own right direction: toward its max spot while the
// finger is ahead of it, back toward its start while the finger is behind. The pin and its max
// spot sit in a holder turned by the angle, as levels place them (the max spot beyond the pin
// along local x), so each angle's own comparison of coordinates is the one that decides.
TEST_F(PinVariantsTest, AConstantSpeedPinRunsAlongItsOwnDirectionInEveryOrientation) {
    const float step = 4.0f / 60.0f;
    for (float angle : {0.0f, 45.0f, 90.0f, 135.0f, 180.0f, 225.0f, 270.0f, 315.0f}) {
        SCOPED_TRACE("rotated " + std::to_string(angle) + " degrees");
        GameObject* pin = nullptr;
        open([&](Scene& s) {
            GameObject& holder = s.createObject("Holder");
            holder.transform().setRotation(angle);
            pin = &slidePin(s, "Slide", {0, 0}, 3.0f);
            pin->transform().setParent(&holder.transform(), false);
            script(pin).maxSpot->transform().setParent(&holder.transform(), false);
        });
        const Vec2 right = Vec2{1.0f, 0.0f}.rotated(angle);
        ASSERT_NEAR(script(pin).maxSpot->transform().position().x, 3.0f * right.x, 1e-4f);
        press({0, 0});
        ASSERT_TRUE(script(pin).moveAllowed);
        moveTo(right * 5.0f);
        EXPECT_NEAR(pin->transform().position().x, step * right.x, 1e-4f);
        EXPECT_NEAR(pin->transform().position().y, step * right.y, 1e-4f);
        EXPECT_TRUE(script(pin).IsMovingForward);
        hold();
        EXPECT_NEAR(pin->transform().position().x, 2 * step * right.x, 1e-4f);
        EXPECT_NEAR(pin->transform().position().y, 2 * step * right.y, 1e-4f);
        moveTo(right * -5.0f);
        EXPECT_NEAR(pin->transform().position().x, step * right.x, 1e-4f);
        EXPECT_NEAR(pin->transform().position().y, step * right.y, 1e-4f);
        EXPECT_FALSE(script(pin).IsMovingForward);
        EXPECT_FALSE(script(pin).isRemoved());
        lift();
    }
}

TEST_F(PinVariantsTest, APinAtOrBeyondItsMaxSpotIsRemovedOnTheFirstHeldFrameEvenUnheld) {
    GameObject* pin = nullptr;
    open([&](Scene& s) { pin = &slidePin(s, "Slide", {2, 0}, 1.0f); });
    press({-4, -6});  // nowhere near it
    EXPECT_FALSE(script(pin).isRemoved());
    hold();
    EXPECT_TRUE(script(pin).isRemoved());
    EXPECT_EQ(pin->tag(), "Untagged");
    EXPECT_FALSE(pin->getComponent<CapsuleCollider2D>()->enabled());
}

TEST_F(PinVariantsTest, TwoVariantPinsBlockEachOtherInTheirLastDirectionEvenUnheld) {
    GameObject *a = nullptr, *b = nullptr;
    open([&](Scene& s) {
        a = &slidePin(s, "A", {0, 0}, 5.0f);
        b = &slidePin(s, "B", {1.2f, 0}, 5.0f);  // its bar reaches back over A's head
    });
    hold(2);
    EXPECT_TRUE(script(a).blockBackward);  // neither had moved: the last step counts as backward
    EXPECT_TRUE(script(b).blockBackward);
    b->transform().setPosition({4.0f, 0.0f});
    hold(2);
    EXPECT_FALSE(script(a).blockBackward);
    EXPECT_FALSE(script(b).blockBackward);
}

TEST_F(PinVariantsTest, RemovePinOnMaxDropsItsPinWhenAsked) {
    GameObject* pin = nullptr;
    open([&](Scene& s) {
        pin = &slidePin(s, "Slide", {0, 0}, 3.0f);
        pin->addComponent<RemovePinOnMax>();
    });
    pin->getComponent<RemovePinOnMax>()->removeFromGame();
    hold(20);
    EXPECT_EQ(pin->tag(), "Untagged");
    EXPECT_LT(pin->transform().position().y, -0.1f);
}

TEST_F(PinVariantsTest, RotatePinTurnsTenDegreesASecondOnlyWhileTheFingerSlides) {
    GameObject* wheel = nullptr;
    open([&](Scene& s) {
        wheel = &s.createObject("Wheel");
        wheel->addComponent<RotatePIn>();
    });
    press({0, 0});
    for (int i = 1; i <= 6; ++i) moveTo({0.1f * i, 0});  // right of the start: clockwise
    EXPECT_NEAR(wheel->transform().rotation(), -1.0f, 1e-4f);
    hold(10);  // resting: no turn
    EXPECT_NEAR(wheel->transform().rotation(), -1.0f, 1e-4f);
    for (int i = 1; i <= 12; ++i) moveTo({-0.1f * i, 0});  // left of it: the other way
    EXPECT_NEAR(wheel->transform().rotation(), 1.0f, 1e-3f);
}

TEST_F(PinVariantsTest, TheGrabLockAlwaysAnswersTrueAndCanBeClosedByAnEvent) {
    open({});
    PinGrabManagerScript& l = lock();
    EXPECT_TRUE(l.occupy());
    EXPECT_TRUE(l.occupy());
    l.relase();
    EXPECT_FALSE(l.getIsOccupied());
    l.disablePinsMovments();
    EXPECT_TRUE(l.getIsOccupied());
}
