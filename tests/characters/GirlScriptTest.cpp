/*
 * Plays small levels with one girl on the floor and checks how she reacts to drops, a wall and a
 * boulder, read from her state, animation, alarm cue and the loss count. SetUp stands her on the
 * floor; a test then places something relative to her body or head, steps frames and reads her
 * fields. Two counters carry the longer stories: dangerCounter for lava in her area and
 * amountOfWaterOnFace for drowning. A contact needs frames to take effect, so placing comes before
 * stepping and stepping before checking. Frame counts are worked out at 60 to the second.
 */
#include <functional>

#include "CharacterTestFixture.hpp"
#include "characters/GirlFigure.hpp"
#include "characters/GirlScript.hpp"
#include "engine/animation/SkeletonAnimation.hpp"
#include "engine/physics/BoxCollider2D.hpp"

namespace {
class GirlScriptTest : public CharacterTest {
  protected:
    void SetUp() override {
        CharacterTest::SetUp();
        play({at("Girl", 0, kFloor)});
        frames(10);
    }
    // Looked up on each call, so a test that calls play() again gets the girl of the current
    // level.
    GirlScript& girl() { return the<GirlScript>(); }
    Vec2 head() { return girl().transform().position() + Vec2{0.0f, GirlFigure::kHeadCentre}; }
    // A water drop held against the side of her head: it overlaps her face, not her body.
    GameObject& waterOnFace() { return drop(STATES::WATER, head() + Vec2{0.45f, 0.0f}, true); }
    // Moves the drop far off instead of destroying it, so the same drop can be put back on her
    // face for a second dip.
    void takeAway(GameObject& d) { d.transform().setPosition({-4.5f, 6.0f}); }
    std::string animation() { return girl().skeletonAnimatoin->currentAnimation(); }
};

TEST_F(GirlScriptTest, SheStandsOnHerFeetAndFallsOnlyStraightDown) {
    EXPECT_NEAR(girl().transform().position().y, kFloor + GirlFigure::kFeetBelow, 0.02f);
    EXPECT_EQ(girl().currentState, GirlState::idle);
    EXPECT_EQ(animation(), "idle");
    // Y is the one axis left free: she can drop onto the floor, but a push can neither slide her
    // sideways nor tip her over.
    EXPECT_EQ(girl().m_Rigidbody->constraints(),
              RigidbodyConstraints2D::FreezePositionX | RigidbodyConstraints2D::FreezeRotation);
    EXPECT_EQ(girl().amountOfWaterOnFace, 0) << "her body and her fear area are the two always on her face";
}

TEST_F(GirlScriptTest, LavaInHerFearAreaScaresHerAndOnlyATouchBurnsHer) {
    GameObject& lava = drop(STATES::LAVA, girl().transform().position() + Vec2{1.2f, 0.0f}, true);
    frames(2);
    EXPECT_EQ(girl().currentState, GirlState::scared);
    EXPECT_EQ(girl().dangerCounter, 1);
    EXPECT_EQ(animation(), "alarmed");
    EXPECT_TRUE(playingCue("WomanAlarmed"));
    // A full second beside the lava shows that being scared does not turn into burning with time.
    frames(60);
    EXPECT_FALSE(girl().isDead) << "lava merely in her area does not burn her";

    scene().destroy(lava);
    frames(2);
    EXPECT_EQ(girl().currentState, GirlState::idle) << "the last danger left";
    EXPECT_EQ(girl().dangerCounter, 0);
    EXPECT_FALSE(playingCue("WomanAlarmed"));

    // Unlike the held drop above, this one starts over her head and is left to fall, so it really
    // touches her.
    drop(STATES::LAVA, head() + Vec2{0.0f, 1.2f});
    ASSERT_TRUE(runUntil([&] { return girl().isDead; }, 120));
    EXPECT_EQ(girl().currentState, GirlState::burned);
    EXPECT_EQ(girl().skeletonAnimatoin->skinName(), "Burned");
    EXPECT_EQ(girl().m_Rigidbody->constraints(), RigidbodyConstraints2D::FreezeAll);
    EXPECT_EQ(objectsNamed("Fire_B"), 1);
    EXPECT_EQ(objectsNamed("CFX3_Hit_SmokePuff"), 1);
    // One more frame passes before her colliders are looked for. Burning takes them away, while
    // drowning and a crush leave them in place.
    frames(1);
    EXPECT_EQ(scene().find("Girl/colliders"), nullptr);
    EXPECT_EQ(loses(), 1);
    // The fire grows for half a second, shrinks for another and goes.
    frames(70);
    EXPECT_EQ(objectsNamed("Fire_B"), 0);
}

TEST_F(GirlScriptTest, WaterBesideHerButOffHerFaceStartsNoDrowning) {
    drop(STATES::WATER, girl().transform().position() + Vec2{1.2f, -0.3f}, true);
    // Five seconds is longer than the roughly four she can last with water on her face, so a wrong
    // count would have killed her by now.
    frames(5 * 60);
    EXPECT_EQ(girl().amountOfWaterOnFace, 0);
    EXPECT_EQ(girl().currentState, GirlState::idle);
    EXPECT_FALSE(girl().isDead);
}

TEST_F(GirlScriptTest, TwoDipsOfJustUnderFourSecondsDoNotDrownHerButALittleOverFourDoes) {
    GameObject& water = waterOnFace();
    frames(1);
    EXPECT_EQ(girl().amountOfWaterOnFace, 1);
    EXPECT_EQ(girl().currentState, GirlState::drowning);
    EXPECT_EQ(animation(), "drowning");
    // With the frame already stepped this makes 234 frames, and 234 / 60 = 3.9 s, just short of
    // the limit.
    frames(233);  // 3.9 s with water on her face
    EXPECT_FALSE(girl().isDead);

    takeAway(water);
    frames(3);
    EXPECT_EQ(girl().amountOfWaterOnFace, 0);
    EXPECT_EQ(girl().currentState, GirlState::idle);
    EXPECT_FLOAT_EQ(girl().drawningCurrentTime, girl().drawningMaxTime) << "a dry face fills the timer again";

    water.transform().setPosition(head() + Vec2{0.45f, 0.0f});
    // Another 3.9 s. Together the dips come to 7.8 s, nearly twice the limit, so she survives only
    // if the timer was refilled in between.
    frames(234);
    EXPECT_FALSE(girl().isDead) << "time under water does not add up across dips";
    frames(10);  // a little over 4 s at a stretch
    EXPECT_TRUE(girl().isDead);
    EXPECT_EQ(girl().currentState, GirlState::drowningDeath);
    EXPECT_EQ(animation(), "drowningDeath");
    EXPECT_EQ(objectsNamed("Bubbles"), 1);
    EXPECT_NE(scene().find("Girl/colliders"), nullptr) << "drowning leaves her body where it is";
    EXPECT_EQ(loses(), 1);
}

TEST_F(GirlScriptTest, ADangerWhileSheDrownsScaresHerForAMomentThenSheDrownsOn) {
    waterOnFace();
    frames(30);
    ASSERT_EQ(girl().currentState, GirlState::drowning);
    // The alarm starts and stops within a single frame, so playingCue() could never catch it. The
    // number of starts is compared instead, before and after the lava.
    const int alarms = cueCount("WomanAlarmed");

    drop(STATES::LAVA, girl().transform().position() + Vec2{-1.2f, -0.4f}, true);
    frames(1);
    EXPECT_EQ(cueCount("WomanAlarmed"), alarms + 1) << "scared by the lava: the alarm starts";
    EXPECT_EQ(girl().currentState, GirlState::drowning) << "and the frame's own step drowns her again";
    EXPECT_FALSE(playingCue("WomanAlarmed"));
    auto entry = girl().skeletonAnimatoin->state().GetCurrent(0);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->animationName, "drowning");
    // One frame lasts about 0.017 s, so the bound allows a single frame of play. Had the animation
    // run on from before the lava, it would stand near 0.5 s.
    EXPECT_LT(entry->trackTime, 0.02f) << "the drowning animation started over";
}

TEST_F(GirlScriptTest, AfterACrushASecondLethalTouchChangesNothing) {
    scene().instantiate(PropPrefabs::boulder(), head() + Vec2{0.0f, 1.5f});
    ASSERT_TRUE(runUntil([&] { return girl().isDead; }, 120));
    EXPECT_EQ(girl().currentState, GirlState::smashed);
    EXPECT_EQ(animation(), "smashed");
    EXPECT_FALSE(girl().skeletonAnimatoin->state().GetCurrent(0)->loop);
    EXPECT_EQ(objectsNamed("Fire_B"), 0) << "no effect is placed";

    drop(STATES::LAVA, head() + Vec2{0.1f, 1.5f});
    // Long enough for the lava to fall onto her. A second death would show as the burned state,
    // the "Burned" skin or a loss count of 2.
    frames(90);
    EXPECT_NE(scene().find("Girl/colliders"), nullptr) << "her colliders stay, so the lava did touch her";
    EXPECT_EQ(girl().currentState, GirlState::smashed);
    EXPECT_EQ(girl().skeletonAnimatoin->skinName(), "default");
    EXPECT_EQ(loses(), 1);
}
TEST_F(GirlScriptTest, OnlyWaterCountsOnHerFaceWhateverElseLiesAgainstIt) {
    // Before, every collider at her face counted: after one drop brushed it, a wall beside her
    // head or a steam drop on it kept the count above zero and she drowned with a dry face.
    struct Case {
        const char* what;
        std::function<void()> place;
    };
    const Case cases[] = {
        {"a wall beside her head",
         [&] {
             GameObject& w = scene().createObject("Wall");
             w.setTag("NotMovable");
             w.transform().setPosition(head() + Vec2{0.5f, 0.0f});
             w.addComponent<BoxCollider2D>().setSize({0.2f, 1.0f});
         }},
        {"steam on her face",
         [&] {
             drop(STATES::GAS, head() + Vec2{0.3f, 0.0f}, true);
         }},
    };
    // Each case plays the level afresh, so the wall of the first is not still standing during the
    // second.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        play({at("Girl", 0, kFloor)});
        frames(10);
        // The other object is in place before the water arrives and stays after it goes. The water
        // comes from the opposite side, so the two do not compete for the same spot.
        c.place();
        GameObject& water = drop(STATES::WATER, head() + Vec2{-0.45f, 0.0f}, true);
        frames(1);
        EXPECT_EQ(girl().amountOfWaterOnFace, 1);
        takeAway(water);
        frames(1);
        EXPECT_EQ(girl().amountOfWaterOnFace, 0);
        // If the wall or the steam kept the count at 1, these five seconds would be enough to
        // drown her.
        frames(5 * 60);
        EXPECT_FALSE(girl().isDead);
        EXPECT_EQ(girl().currentState, GirlState::idle);
    }
}

TEST_F(GirlScriptTest, UnderWaterHerAnimationGoesOnWhenSomethingLeavesHerArea) {
    waterOnFace();
    frames(30);
    ASSERT_EQ(girl().currentState, GirlState::drowning);
    // A drop passing through her fear area, off her face: before, its leaving set her idle and
    // the next frame started the drowning animation over.
    GameObject& passing = drop(STATES::WATER, girl().transform().position() + Vec2{1.2f, -0.3f}, true);
    frames(2);
    takeAway(passing);
    frames(1);
    EXPECT_EQ(girl().currentState, GirlState::drowning);
    auto entry = girl().skeletonAnimatoin->state().GetCurrent(0);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->animationName, "drowning");
    // About 33 frames have run since the water came, or 0.55 s. A restart when the passing drop
    // left would put the time back near zero.
    EXPECT_GT(entry->trackTime, 0.5f) << "the drowning animation did not start over";
}

TEST_F(GirlScriptTest, LavaThatLeavesHerAreaAsSteamLeavesHerCalm) {
    GameObject& lava = drop(STATES::LAVA, girl().transform().position() + Vec2{1.2f, 0.0f}, true);
    frames(2);
    ASSERT_EQ(girl().currentState, GirlState::scared);
    ASSERT_EQ(girl().dangerCounter, 1);
    // Cooled to steam, it leaves her area (steam passes characters by): it was counted as lava.
    lava.getComponent<DynamicParticle>()->SetState(STATES::GAS);
    frames(3);
    // The drop that raised the counter is no longer lava when it goes. Judging it by its present
    // state would leave the counter at 1 and keep her scared.
    EXPECT_EQ(girl().dangerCounter, 0);
    EXPECT_EQ(girl().currentState, GirlState::idle);
    EXPECT_FALSE(playingCue("WomanAlarmed"));
}

}  // namespace
