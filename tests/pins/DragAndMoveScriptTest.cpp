#include <gtest/gtest.h>

#include "PlayfieldTest.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "pins/DragAndMoveScript.hpp"
#include "pins/PinPrefab.hpp"
#include "platform/SaveAndLoad.hpp"
#include "render/SpriteRenderer.hpp"

namespace {
using PinType = DragAndMoveScript::PinType;
// An arrow is red when the pin cannot go that way and green when it can.
const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};
}  // namespace

class DragAndMoveScriptTest : public PlayfieldTest {
  protected:
    // A horizontal pin with its head at `head`, pulled out toward +x by `travel`.
    GameObject& addPin(Scene& s, Vec2 head, float travel = 3.0f, PinType type = PinType::Normal) {
        // A sideways pin still lies along x but travels along y: from (0, 0) with a travel of 3 it
        // goes to (0, 3), where the other types go to (3, 0).
        Vec2 out = type == PinType::MoveSideWays ? head + Vec2{0.0f, travel} : head + Vec2{travel, 0.0f};
        return PinPrefab::build(s, head, 0.0f, 3.0f, out, type);
    }
    void openWithPin(Vec2 head = {0, 0}, float travel = 3.0f, PinType type = PinType::Normal) {
        // The pin is made inside the callback because it needs the scene being opened. Opening
        // again replaces pinObject, which lets a loop start from a fresh pin.
        open([&](Scene& s) { pinObject = &addPin(s, head, travel, type); });
    }
    // Without an argument this means the pin of the latest openWithPin, so a scene has to be open
    // first; there is no check for null.
    DragAndMoveScript& pin(GameObject* o = nullptr) {
        return *(o ? o : pinObject)->getComponent<DragAndMoveScript>();
    }
    Vec2 at(GameObject* o = nullptr) { return (o ? o : pinObject)->transform().position(); }
    SpriteRenderer& arrow(const char* name) {
        return *pinObject->transform()
                    .find(std::string("Head/Arrows/") + name)
                    ->gameObject()
                    .getComponent<SpriteRenderer>();
    }

    // The scene owns the object; this only points to it.
    GameObject* pinObject = nullptr;
};

TEST_F(DragAndMoveScriptTest, StepsAtTheStoredSpeedPerFrameAndSideWaysPinsAtMostThree) {
    struct Case {
        PinType type;
        Vec2 finger;
        Vec2 oneStep;
    };
    // A step is a hundredth of the speed: 15 gives 0.15 per frame, and 3, the cap for sideways
    // pins, gives 0.03.
    for (const Case& c : {Case{PinType::Normal, {3.0f, 0.0f}, {0.15f, 0.0f}},
                          Case{PinType::MoveSideWays, {0.0f, 3.0f}, {0.0f, 0.03f}}}) {
        SCOPED_TRACE(DragAndMoveScript::pinTypeName(c.type));
        openWithPin({0, 0}, 3.0f, c.type);
        EXPECT_FLOAT_EQ(pin().moveSpeed, c.type == PinType::Normal ? 15.0f : 3.0f);
        press({0, 0});
        EXPECT_TRUE(pin().moveAllowed);
        EXPECT_EQ(at(), Vec2(0, 0));  // the grabbing frame does not move it
        moveTo(c.finger);
        EXPECT_NEAR(at().x, c.oneStep.x, 1e-5f);
        EXPECT_NEAR(at().y, c.oneStep.y, 1e-5f);
        hold();  // a resting finger still draws the pin on
        EXPECT_NEAR(at().x, 2 * c.oneStep.x, 1e-5f);
        EXPECT_NEAR(at().y, 2 * c.oneStep.y, 1e-5f);
        lift();
    }
}

TEST_F(DragAndMoveScriptTest, TheStoredPinSpeedIsReadAtSetUp) {
    // Stored before the scene opens, because the pin reads its speed while it is set up. At 6 a
    // step is 0.06.
    SaveAndLoad::setPinSpeed(6.0f);
    openWithPin();
    press({0, 0});
    moveTo({3, 0});
    EXPECT_NEAR(at().x, 0.06f, 1e-5f);
}

TEST_F(DragAndMoveScriptTest, AFingerWithinTheDeadBandOrWithinAStepLeavesThePinWhereItIs) {
    struct Case {
        Vec2 finger;
        float expectedX;
    };
    // Reference points at x = +-0.02: level with the head the two distances differ by less than
    // 0.008; 1 unit to the side they differ by about 0.018. A finger within one step (0.15) of
    // the reference point stops the pin too.
    for (const Case& c : {Case{{0.0f, 2.0f}, 0.0f}, Case{{0.1f, 2.0f}, 0.0f}, Case{{-0.1f, 2.0f}, 0.0f},
                          Case{{1.0f, 2.0f}, 0.15f}, Case{{0.1f, 0.0f}, 0.0f}}) {
        // The last case is beyond the dead band, its distances being 0.08 and 0.12, but the finger
        // is only 0.1 from the head and so within one step. In the fourth the finger is far enough
        // on both counts, and the pin takes a single step.
        SCOPED_TRACE(testing::Message() << c.finger.x << "," << c.finger.y);
        openWithPin();
        press({0, 0});
        moveTo(c.finger);
        EXPECT_NEAR(at().x, c.expectedX, 1e-5f);
        lift();
    }
}

TEST_F(DragAndMoveScriptTest, ANormalPinStopsAtItsMaxSpotWithTheArrowsShowingTheWayBack) {
    openWithPin({0, 0}, 1.0f);
    EXPECT_EQ(arrow("Top").color, kGreen);
    EXPECT_EQ(arrow("Bottom").color, kRed);  // at its start
    press({0, 0});
    moveTo({3, 0});
    // The way of 1 takes seven steps of 0.15, and these 13 frames would carry the pin to 1.95. The
    // exact comparison below shows that it is set on its max spot and not left a fraction past it.
    hold(12);
    EXPECT_EQ(at(), Vec2(1, 0));
    // Reaching the end does not release a normal pin, so the same touch can draw it back below.
    EXPECT_TRUE(pin().moveAllowed);
    EXPECT_FALSE(pin().isRemoved());
    EXPECT_EQ(arrow("Top").color, kRed);
    EXPECT_EQ(arrow("Bottom").color, kGreen);
    // And back in again.
    moveTo({-3, 0});
    hold(12);
    EXPECT_EQ(at(), Vec2(0, 0));
}

TEST_F(DragAndMoveScriptTest, TwoHeadsUnderOneFingerOnlyTheQueriedOneIsGrabbedAndTheLockHoldsTheOther) {
    GameObject *first = nullptr, *second = nullptr;
    open([&](Scene& s) {
        // The heads are close enough to overlap: the press lands midway between them, about 0.31
        // from either centre. The later point (0.35, 0.95) is about 0.4 from the second head but 1
        // from the first.
        first = &addPin(s, {0.0f, 0.0f});
        second = &addPin(s, {0.3f, 0.55f});
    });
    press({0.15f, 0.27f});  // on both heads
    EXPECT_TRUE(pin(first).moveAllowed);
    EXPECT_FALSE(pin(second).moveAllowed);
    EXPECT_TRUE(lock().getIsOccupied());
    moveTo({0.35f, 0.95f});  // slides onto the second head alone
    // The finger is on a free head here, yet the first pin still has the lock; only the lift gives
    // it back.
    EXPECT_FALSE(pin(second).moveAllowed);
    lift();
    EXPECT_FALSE(pin(first).moveAllowed);
    EXPECT_FALSE(lock().getIsOccupied());
    press({0.35f, 0.95f});
    EXPECT_TRUE(pin(second).moveAllowed);
    EXPECT_FALSE(pin(first).moveAllowed);
}

TEST_F(DragAndMoveScriptTest, AFingerSlidingOntoAFreeHeadPicksThePinUp) {
    openWithPin();
    // The touch begins three units above the head and grabs nothing, so the pickup below comes
    // from the slide and not from the press.
    press({0, 3});
    EXPECT_FALSE(pin().moveAllowed);
    moveTo({0, 0.2f});
    EXPECT_TRUE(pin().moveAllowed);
    EXPECT_TRUE(lock().getIsOccupied());
}

TEST_F(DragAndMoveScriptTest, ARemoveOnMaxPinFallsOnTheNextHeldFrameAtItsMaxSpotAndTheHoldEnds) {
    openWithPin({0, 0}, 0.9f, PinType::RemoveOnMax);
    EXPECT_EQ(pinObject->transform().find("Head")->gameObject().getComponent<SpriteRenderer>()->color,
              Color(1.0f, 0.5518868f, 1.0f, 1.0f));
    press({0, 0});
    moveTo({3, 0});
    // Six steps of 0.15 make 0.9, but rounding may cost one more, so the loop waits for the
    // position. The guard ends it if the pin never arrives.
    int guard = 0;
    while (at().x < 0.9f && guard++ < 20) hold();
    EXPECT_EQ(at(), Vec2(0.9f, 0));
    EXPECT_FALSE(pin().isRemoved());  // it reached the spot this frame
    EXPECT_TRUE(pin().moveAllowed);
    hold();
    EXPECT_TRUE(pin().isRemoved());
    EXPECT_FALSE(pin().moveAllowed);
    EXPECT_FALSE(lock().getIsOccupied());
    // Removal also takes the pin's tag away, so code that looks for pins by tag no longer finds
    // it.
    EXPECT_EQ(pinObject->tag(), "Untagged");
    const float y = at().y;
    hold(30);
    EXPECT_LT(at().y, y - 0.5f);       // falling, while the finger is still down
    EXPECT_NEAR(at().x, 0.9f, 1e-4f);  // its x is held
}

TEST_F(DragAndMoveScriptTest, ABlockedPinCanBePushedBackAndIsFreedWhenTheContactEnds) {
    open([&](Scene& s) {
        pinObject = &addPin(s, {0, 0});
        wall(s, {1.2f, 0.0f}, {0.3f, 2.0f});  // the head passes over it; the bar's end does not
    });
    EXPECT_EQ(cueCount("PinHit"), 0);
    press({0, 0});
    moveTo({3, 0});
    hold(12);
    const float stopped = at().x;
    EXPECT_LT(stopped, 1.2f);
    EXPECT_GT(stopped, 0.8f);
    // The way out toward +x is the one marked by blockBackward. blockForward stays false, which is
    // what allows the pull back below.
    EXPECT_TRUE(pin().blockBackward);
    EXPECT_FALSE(pin().blockForward);
    EXPECT_EQ(pin().triggerCount, 1);
    // The hit sounds when the contact begins, once, although the finger went on pulling against
    // the wall for several frames.
    EXPECT_EQ(cueCount("PinHit"), 1);
    hold(5);
    EXPECT_FLOAT_EQ(at().x, stopped);  // still blocked
    moveTo({-3, 0});
    hold(3);
    // Four frames back make up to 0.6; half of that is enough to show that the pin came loose.
    EXPECT_LT(at().x, stopped - 0.3f);
    EXPECT_FALSE(pin().blockBackward);
    EXPECT_EQ(pin().triggerCount, 0);
    moveTo({0.5f, 0});  // out again up to the finger: not blocked any more
    hold(6);
    // The pin stops once the finger is within a step of 0.15, so it may rest that far from it; the
    // tolerance adds a little for rounding.
    EXPECT_NEAR(at().x, 0.5f, 0.16f);
}

TEST_F(DragAndMoveScriptTest, TouchesAreIgnoredOutsidePlayingAndAHeldPinStaysHeld) {
    openWithPin();
    for (auto state : {LevelManagerScript::GameState::Pause, LevelManagerScript::GameState::Win,
                       LevelManagerScript::GameState::Lost}) {
        setState(state);
        press({0, 0});
        EXPECT_FALSE(pin().moveAllowed);
        // Lifting ends the touch, so the next state is tried with a new press.
        lift();
    }
    setState(LevelManagerScript::GameState::Playing);
    press({0, 0});
    // The pin is grabbed while playing and the pause comes after. The lift then goes unseen by the
    // pin, which is why it and the lock are still held at the end.
    setState(LevelManagerScript::GameState::Pause);
    moveTo({3, 0});
    lift();
    EXPECT_EQ(at(), Vec2(0, 0));
    EXPECT_TRUE(pin().moveAllowed);
    EXPECT_TRUE(lock().getIsOccupied());
    pin().isBlockedUp = true;  // the arrows follow the flags in every state
    hold();
    EXPECT_EQ(arrow("Top").color, kRed);
}

TEST_F(DragAndMoveScriptTest, AnEnemyTouchingThePinRemovesIt) {
    open([&](Scene& s) {
        pinObject = &addPin(s, {0, 0});
        GameObject& enemy = s.createObject("Dino");
        enemy.setTag("Enemy");
        // One unit above the middle of the bar, which reaches from x = 0 to -3, so the enemy falls
        // onto it.
        enemy.transform().setPosition({-1.5f, 1.0f});
        enemy.addComponent<Rigidbody2D>();
        enemy.addComponent<BoxCollider2D>().setSize({0.5f, 0.5f});
    });
    EXPECT_FALSE(pin().isRemoved());
    hold(40);
    EXPECT_TRUE(pin().isRemoved());
    EXPECT_EQ(pinObject->tag(), "Untagged");
    // Only x stays frozen: the pin is free to drop and to turn, with normal gravity.
    EXPECT_EQ(pinObject->getComponent<Rigidbody2D>()->constraints(), RigidbodyConstraints2D::FreezePositionX);
    EXPECT_FLOAT_EQ(pinObject->getComponent<Rigidbody2D>()->gravityScale(), 1.0f);
}

TEST_F(DragAndMoveScriptTest, APinOfSeveralPiecesBeginsAndEndsOneContactPerBody) {
    GameObject* block = nullptr;
    open([&](Scene& s) {
        pinObject = &addPin(s, {0, 0});
        block = &wall(s, {-3.0f, 0.0f}, {0.6f, 1.0f});  // over the bar's end and the tip
    });
    hold(2);
    EXPECT_EQ(cueCount("PinHit"), 1);
    // Moving the block away ends the contact and putting it back begins a second one. The cue
    // count of 2 shows that the bar and the tip, both touched, do not count separately.
    block->transform().setPosition({-3.0f, 6.0f});
    hold(2);
    block->transform().setPosition({-3.0f, 0.0f});
    hold(2);
    EXPECT_EQ(cueCount("PinHit"), 2);
    // Held, the pin counts the one body once. (Ends seen while not held count down as well, so
    // the count is compared with where it stood.)
    press({0, 0});
    block->transform().setPosition({-3.0f, 6.0f});
    hold(2);
    // The baseline is taken after the block has gone, so that the next contact alone makes the
    // difference of one.
    const int before = pin().triggerCount;
    block->transform().setPosition({-3.0f, 0.0f});
    hold(2);
    EXPECT_EQ(pin().triggerCount, before + 1);
    block->transform().setPosition({-3.0f, 6.0f});
    hold(2);
    // The end of the contact takes off exactly what its beginning added, even though several
    // pieces of the pin parted from the block.
    EXPECT_EQ(pin().triggerCount, before);
}

TEST_F(DragAndMoveScriptTest, AFieldOrWallListedBeforeAPinDoesNotHideItsHead) {
    // Before, the touch took the collider with the lowest id at the point: anything listed
    // before the pin and lying over its head made the pin dead to the finger.
    for (bool trigger : {true, false}) {
        SCOPED_TRACE(trigger ? "a force field" : "a wall");
        open([&](Scene& s) {
            GameObject& over = s.createObject("Field");
            over.transform().setPosition({0.0f, 0.0f});
            auto& box = over.addComponent<BoxCollider2D>();
            box.setSize({0.6f, 0.6f});
            box.setTrigger(trigger);
            pinObject = &addPin(s, {0, 0});
        });
        press({0, 0});
        EXPECT_TRUE(pin().moveAllowed);
        EXPECT_EQ(pin().headCoveredBy(), std::vector<std::string>{"Field"}) << "the checker's warning";
        lift();
    }
}

TEST_F(DragAndMoveScriptTest, APinCoversTheSameDistancePerSecondAtSixtyAndOneHundredTwentyHertz) {
    std::vector<float> travelled;
    for (int hz : {60, 120}) {
        SCOPED_TRACE(hz);
        openWithPin({0, 0}, 3.0f);
        press({0, 0});
        engine->input().pointerMove(screenOf({3, 0}));
        for (int i = 0; i < hz / 4; ++i) engine->runFrame(1.0f / static_cast<float>(hz));  // 0.25 s
        travelled.push_back(at().x);
        lift();
    }
    EXPECT_NEAR(travelled[0], 15 * 0.15f, 1e-4f);
    EXPECT_NEAR(travelled[1], travelled[0], 1e-4f) << "the step is per 1/60 s of play, not per frame";
}

TEST_F(DragAndMoveScriptTest, AContactEndedWhileNotHeldNeverLetsABlockedPinThroughAWall) {
    GameObject *block = nullptr, *passer = nullptr;
    open([&](Scene& s) {
        pinObject = &addPin(s, {0, 0});
        block = &wall(s, {-3.0f, 0.0f}, {0.6f, 1.0f});  // over the bar's end at the start
        passer = &s.createObject("Passer");
        passer->transform().setPosition({0.0f, 6.0f});
        passer->addComponent<BoxCollider2D>().setSize({0.4f, 0.4f});
    });
    hold(2);
    block->transform().setPosition({1.2f, 0.0f});  // it leaves the pin, which is not held
    hold(2);
    EXPECT_EQ(pin().triggerCount, 0) << "a contact not counted in is not counted out";

    press({0, 0});
    moveTo({3, 0});
    hold(12);
    ASSERT_TRUE(pin().blockBackward);
    const float stopped = at().x;
    EXPECT_EQ(pin().triggerCount, 1);
    // Another body touches the pin and leaves: the wall still blocks it.
    passer->transform().setPosition({-1.0f, 0.0f});
    hold(2);
    passer->transform().setPosition({0.0f, 6.0f});
    hold(2);
    EXPECT_TRUE(pin().blockBackward);
    hold(10);
    EXPECT_FLOAT_EQ(at().x, stopped);
}
