/*
 * Drives boulders and a raft with real physics and checks what their scripts make of it: the
 * rolling sound, the crushing of the heroine, the kick from drops and the removal off screen.
 * Velocities are set by hand where a test needs motion at a known moment.
 */
#include "CharacterTestFixture.hpp"
#include "characters/BoulderScript.hpp"
#include "characters/GirlScript.hpp"

namespace {
class BoulderScriptTest : public CharacterTest {
  protected:
    // Looks up the first boulder found, so it suits levels with a single one.
    Rigidbody2D& body() { return *the<BoulderScript>().getComponent<Rigidbody2D>(); }
};

TEST_F(BoulderScriptTest, ItRumblesOnlyWhileRollingOnTheGround) {
    play({at("Boulder", 0, kFloor + 4)});
    frames(20);
    EXPECT_FALSE(the<BoulderScript>().isTouchGround);
    EXPECT_FALSE(playingCue("BoulderMove")) << "falling through the air is silent";
    // Touching the ground is not enough, since the boulder may still bounce or roll after landing.
    ASSERT_TRUE(runUntil(
        [&] { return the<BoulderScript>().isTouchGround && body().velocity().length() < 0.005f; }, 300));
    frames(1);
    EXPECT_FALSE(playingCue("BoulderMove")) << "at rest it is silent";

    body().setVelocity({3.0f, 0.0f});
    frames(2);
    EXPECT_TRUE(playingCue("BoulderMove"));
    body().setVelocity({0.0f, 0.0f});
    // Spin has to be cleared too, or friction with the floor would set the boulder rolling again.
    body().setAngularVelocity(0.0f);
    frames(2);
    EXPECT_FALSE(playingCue("BoulderMove"));
}

TEST_F(BoulderScriptTest, WithTwoBouldersTheRumbleSoundsWhileEitherRolls) {
    // Before, the resting boulder stopped the shared cue every frame, so it never sounded.
    play({at("Boulder", -3, kFloor + 1), at("Boulder", 3, kFloor + 1)});
    auto boulders = all<BoulderScript>();
    ASSERT_EQ(boulders.size(), 2u);
    ASSERT_TRUE(runUntil([&] { return boulders[0]->isTouchGround && boulders[1]->isTouchGround; }, 300));
    frames(60);
    EXPECT_FALSE(playingCue("BoulderMove"));
    // Each boulder rolls in turn while the other rests, so the result cannot depend on which
    // script updates last.
    for (BoulderScript* rolling : boulders) {
        rolling->getComponent<Rigidbody2D>()->setVelocity({2.0f, 0.0f});
        frames(2);
        EXPECT_TRUE(playingCue("BoulderMove"));
        rolling->getComponent<Rigidbody2D>()->setVelocity({0.0f, 0.0f});
        rolling->getComponent<Rigidbody2D>()->setAngularVelocity(0.0f);
        frames(2);
        EXPECT_FALSE(playingCue("BoulderMove"));
    }
}

TEST_F(BoulderScriptTest, StrikingTheHeroineShowsItsHitAndCrushesHer) {
    play({at("Girl", 0, kFloor), at("Boulder", 0, kFloor + 4)});
    ASSERT_TRUE(runUntil([&] { return the<GirlScript>().isDead; }, 200));
    EXPECT_EQ(the<GirlScript>().currentState, GirlState::smashed);
    EXPECT_EQ(cueCount("RockHit"), 1);
    EXPECT_EQ(objectsNamed("RockHit"), 1);
}
TEST_F(BoulderScriptTest, ARaftIsTossedUpByTheDropsThatHitItAndGoesOnceOffScreen) {
    play({at("Raft", 0, kFloor + 0.2f)});
    GameObject* raft = scene().find("Raft");
    ASSERT_NE(raft, nullptr);
    frames(30);
    const float resting = raft->transform().position().y;
    drop(STATES::WATER, raft->transform().position() + Vec2{0.0f, 1.0f});
    ASSERT_TRUE(runUntil([&] { return raft->getComponent<Rigidbody2D>()->velocity().y > 2.0f; }, 60))
        << "a drop's kick of 5000 lifts its 1000 by 5 units a second";
    frames(10);
    EXPECT_GT(raft->transform().position().y, resting + 0.3f);

    raft->transform().setPosition({0.0f, 60.0f});
    // Without gravity the raft stays up there for both frames.
    raft->getComponent<Rigidbody2D>()->setGravityScale(0.0f);
    frames(2);
    // Counted by name, because the raft pointer may no longer lead to a live object.
    EXPECT_EQ(objectsNamed("Raft"), 0) << "off screen, it removed itself";
}
}  // namespace
