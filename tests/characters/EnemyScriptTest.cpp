/*
 * Follows the dinosaur through its stages: waiting, seeing someone, walking its waypoints,
 * attacking and dying. Most tests that count frames use openBare, where the script runs from the
 * first frame, while those that need the level manager, for a loss or the win countdown, use play.
 * Sight is a ray along the facing direction, and a walk needs both a clear view and a finished
 * start delay.
 */
#include "CharacterTestFixture.hpp"
#include "characters/DinoFigure.hpp"
#include "characters/DuckScript.hpp"
#include "characters/GirlScript.hpp"
#include "characters/enemyScript.hpp"
#include "engine/animation/SkeletonAnimation.hpp"
#include "pins/DragAndMoveScript.hpp"
#include "pins/PinPrefab.hpp"

namespace {
// Builds the level entry of a dinosaur. The path holds x positions, which become waypoints on the
// floor, and the delay is in seconds, with -1 meaning that it never starts.
nlohmann::json dinosaur(float x, float delay, std::vector<float> path, const std::string& facing = "Right") {
    nlohmann::json waypoints = nlohmann::json::array();
    for (float p : path) waypoints.push_back({p, CharacterTest::kFloor});
    return {{"prefab", "Dinosaur"},
            {"position", {x, CharacterTest::kFloor}},
            {"waypoints", waypoints},
            {"facing", facing},
            {"enemyScript", {{"timeUntilStartMove", delay}}}};
}

class EnemyScriptTest : public CharacterTest {
  protected:
    enemyScript& dino() { return the<enemyScript>(); }
    float x() { return dino().transform().position().x; }
};

TEST_F(EnemyScriptTest, WithADelayOfMinusOneItNeverWalksWhateverItSees) {
    openBare({dinosaur(-3, -1, {-3, 3}), at("Girl", 3, kFloor)});
    // Three seconds with the heroine in full view, so the delay is the one thing that can hold it
    // back.
    frames(180);
    EXPECT_TRUE(dino().canSeePlayer);
    EXPECT_FALSE(dino().movingTimerIsDone);
    EXPECT_FALSE(dino().startedWalking);
    EXPECT_EQ(dino().currentState, DinoState::idle);
    EXPECT_FLOAT_EQ(x(), -3.0f);
}

TEST_F(EnemyScriptTest, WithNoDelayItWalksFromTheSecondFrameAndStopsAtTheLastWaypoint) {
    openBare({dinosaur(-4, 0, {-4, -2}), at("Girl", 3.5f, kFloor)});
    frames(1);
    EXPECT_TRUE(dino().movingTimerIsDone);
    EXPECT_EQ(dino().currentState, DinoState::idle) << "its first look comes after the first frame's work";
    frames(1);
    EXPECT_EQ(dino().currentState, DinoState::walk);
    // The first waypoint is its own position at x = -4, so the first step uses that waypoint up
    // without moving. Real movement begins a frame later.
    EXPECT_EQ(dino().waypointIndex, 1) << "its first step reaches the waypoint it stands on";
    EXPECT_FLOAT_EQ(x(), -4.0f);
    frames(1);
    EXPECT_NEAR(x(), -4.0f + dino().moveSpeed / 60.0f, 1e-4f);
    EXPECT_EQ(dino().skeletonAnimatoin->currentAnimation(), "walk");
    EXPECT_GE(cueCount("DinoWalk"), 1);

    frames(120);
    EXPECT_FLOAT_EQ(x(), -2.0f);
    // One past the last index of a path with two points, which marks the path as finished.
    EXPECT_EQ(dino().waypointIndex, 2);
    EXPECT_EQ(dino().currentState, DinoState::walk) << "it stands at the end of its path, still walking";
    EXPECT_NEAR(dino().transform().position().y, kFloor + DinoFigure::kFeetBelow, 0.02f);
}

TEST_F(EnemyScriptTest, BehindTheLevelNoticeItNeitherWalksNorSoundsItsSteps) {
    // A level opened and left behind its notice: the world is frozen.
    nlohmann::json objects = {dinosaur(-4, 0, {-4, -2}), at("Girl", 3.5f, kFloor), floor()};
    // Done by hand instead of through play(), which would close the notice at once.
    writeLevel(1, "RescueGirl", 30, 20, 10, objects);
    open(1);
    frames(30);
    ASSERT_EQ(manager().currentGameState, LevelManagerScript::GameState::PrePlay);
    // Looking goes on while the world is frozen, so sight alone must not start the walk.
    EXPECT_TRUE(dino().canSeePlayer);
    EXPECT_EQ(dino().currentState, DinoState::idle);
    EXPECT_FALSE(dino().startedWalking);
    EXPECT_EQ(cueCount("DinoWalk"), 0);
    startPlaying();
    frames(2);
    EXPECT_EQ(dino().currentState, DinoState::walk);
    EXPECT_GE(cueCount("DinoWalk"), 1);
}

TEST_F(EnemyScriptTest, ItLooksTheWayItFaces) {
    struct Case {
        const char* facing;
        float girlX;
        bool sees;
    };
    for (Case c : {Case{"Right", 3.5f, true}, Case{"Right", -3.5f, false}, Case{"Left", -3.5f, true},
                   Case{"Left", 3.5f, false}}) {
        // Each case opens a fresh scene. The delay of -1 keeps the dinosaur in place, so just the
        // facing and the heroine's side differ.
        openBare({dinosaur(0, -1, {0}, c.facing), at("Girl", c.girlX, kFloor)});
        frames(2);
        EXPECT_EQ(dino().canSeePlayer, c.sees) << c.facing << " with the heroine at " << c.girlX;
        EXPECT_FLOAT_EQ(dino().facing().x, c.facing == std::string("Right") ? 1.0f : -1.0f);
        const RaycastHit2D hit = dino().CheckRaycast(dino().facing());
        if (c.sees) {
            // Stops here on a miss, before the line below reads the object that was hit.
            ASSERT_TRUE(hit);
            EXPECT_EQ(hit.gameObject->name(), "FearCollider");
        }
    }
}

TEST_F(EnemyScriptTest, APinOnItsSightKeepsItIdleUntilThePinIsPulled) {
    openBare({dinosaur(-4, 0, {-4, -1.5f}), at("Girl", 3.5f, kFloor)});
    // A pin standing upright between them, its bar across the line of sight.
    GameObject& pin = PinPrefab::build(scene(), {0.0f, kFloor + 3.0f}, 90.0f, 3.0f, {0.0f, kFloor + 6.0f});
    frames(60);
    EXPECT_FALSE(dino().canSeePlayer);
    // Names the object the ray ended on, here the bar of the pin.
    EXPECT_EQ(dino().sightBlockedBy(), "Needle");
    EXPECT_EQ(dino().currentState, DinoState::idle);
    EXPECT_FLOAT_EQ(x(), -4.0f);

    pin.getComponent<DragAndMoveScript>()->removeFromGame();
    // Three frames as in the walk without delay: one to look, one to start walking and use up the
    // waypoint underfoot, one to move.
    frames(3);
    EXPECT_TRUE(dino().canSeePlayer);
    EXPECT_EQ(dino().currentState, DinoState::walk);
    EXPECT_GT(x(), -4.0f);
}

TEST_F(EnemyScriptTest, LavaKillsItOnceAndTheCountdownToTheWinStarts) {
    play({dinosaur(0, -1, {0})}, "RescueGirl");
    frames(5);
    // Several drops, so that more than one can land on it. Its death must still run once, which
    // the cue count below confirms.
    for (float dx : {-0.3f, 0.0f, 0.3f}) drop(STATES::LAVA, dino().transform().position() + Vec2{dx, 1.6f});
    ASSERT_TRUE(runUntil([&] { return dino().isDead(); }, 120));
    frames(2);
    EXPECT_EQ(dino().currentState, DinoState::burned);
    EXPECT_EQ(dino().skeletonAnimatoin->skinName(), "Burned");
    EXPECT_EQ(scene().find("Enemy/Colliders"), nullptr);
    EXPECT_EQ(cueCount("DinoDead"), 1);
    EXPECT_TRUE(manager().isCountingDown);
    EXPECT_EQ(dino().m_Rigidbody->constraints(), RigidbodyConstraints2D::FreezeAll);
}

TEST_F(EnemyScriptTest, ItEatsTheHeroineItReachesWhoseAlarmGoesOn) {
    play({dinosaur(-3.5f, 0, {-3.5f, 3}), at("Girl", 1.5f, kFloor)});
    // Safe to keep across her death: being eaten hides her figure and removes her colliders, but
    // the girl object stays.
    GirlScript& girl = the<GirlScript>();
    ASSERT_TRUE(runUntil([&] { return girl.isDead; }, 400));
    EXPECT_EQ(dino().currentState, DinoState::attack);
    EXPECT_EQ(dino().skeletonAnimatoin->currentAnimation(), "attack");
    EXPECT_EQ(cueCount("DinoBite"), 0) << "the bite sounds 0.6 s after it began";
    EXPECT_TRUE(playingCue("WomanAlarmed")) << "she was scared, and being eaten does not stop it";
    // The swap of her figure for the bones and the loss of her colliders show up a frame after
    // isDead is set.
    frames(1);
    EXPECT_FALSE(girl.skeletonAnimatoin->gameObject().activeSelf()) << "her figure is gone";
    EXPECT_EQ(objectsNamed("PileOfBones"), 1);
    EXPECT_EQ(scene().find("Girl/colliders"), nullptr);
    EXPECT_EQ(loses(), 1);
    const float where = x();
    // A second covers both delayed steps: the bite sound at 0.6 s, about 36 frames in, and the
    // return to the idle animation.
    frames(60);
    EXPECT_EQ(cueCount("DinoBite"), 1);
    EXPECT_FLOAT_EQ(x(), where) << "from the attack it never walks again";
    EXPECT_EQ(dino().skeletonAnimatoin->currentAnimation(), "idle") << "back to idle a second after the bite";
}

TEST_F(EnemyScriptTest, ADuckItBitesTakesItsHeadAndDiesOfTheTouch) {
    play({dinosaur(-3.5f, 0, {-3.5f, 3}), at("Duck", 1.0f, kFloor)}, "RescueDuck");
    DuckScript& duck = the<DuckScript>();
    ASSERT_TRUE(runUntil([&] { return duck.isDead; }, 400));
    frames(1);
    EXPECT_EQ(scene().find("Enemy/Colliders/head"), nullptr);
    EXPECT_EQ(objectsNamed("PileOfBones"), 1);
    // Being eaten sets isDead without a new state, unlike burning or smashing, so code that asks
    // whether a duck is dead cannot go by currentState.
    EXPECT_EQ(duck.currentState, CharState::scared) << "eaten, it keeps its last state";
}

TEST_F(EnemyScriptTest, OnlyAWalkingDinosaurBreaksBones) {
    // A bone dropped on it while it waits, then one in its path once it walks.
    openBare({dinosaur(-4, 2, {-4, 1}), at("Girl", 4, kFloor), at("Bone", -3.6f, kFloor + 3.5f)});
    // 1.5 seconds, inside the start delay of 2 and long enough for the bone to fall the 3.5 units
    // onto the waiting dinosaur.
    frames(90);
    EXPECT_EQ(objectsNamed("BreakSomething"), 0) << "it has not walked yet";
    EXPECT_EQ(objectsNamed("Bone"), 1);

    // Placed at x = -0.6, between the waypoints at -4 and 1, so the walk has to cross it.
    scene().instantiate(PropPrefabs::bone(), {-0.6f, kFloor + 0.2f});
    ASSERT_TRUE(runUntil([&] { return objectsNamed("BreakSomething") > 0; }, 300));
    EXPECT_TRUE(dino().startedWalking);
    frames(1);
    // There were two bones, so one left means that a single one was broken. The extra frame lets
    // the broken one leave the scene.
    EXPECT_EQ(objectsNamed("Bone"), 1) << "the bone in its way is trampled, the one on its back stays";
}
}  // namespace
