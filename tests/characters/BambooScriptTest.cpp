/*
 * Puts bodies on bamboos in their different modes and checks the speed they leave with, the sound
 * and the spring animation. A single frame is run before the speeds are read, so gravity has
 * hardly changed them.
 */
#include "CharacterTestFixture.hpp"
#include "characters/BambooScript.hpp"
#include "engine/animation/Animator.hpp"

namespace {
class BambooScriptTest : public CharacterTest {
  protected:
    static constexpr float kTop = kFloor + 0.7f;
    // Placed by its middle, 0.35 above the floor, which puts the top surface at kTop, 0.7 above
    // it.
    static nlohmann::json bamboo(float x, const std::string& mode) {
        return at("Bamboo", x, kFloor + 0.35f, {{"BambooScript", {{"bambooMode", mode}}}});
    }
};

TEST_F(BambooScriptTest, ALightDropAndAHeavyBoulderLeaveWithTheSameChangeOfSpeed) {
    play({bamboo(-2, "jumpUp"), bamboo(2, "jumpUp")});
    // Each rests on its bamboo, just touching, so the bounce is all that moves it.
    GameObject& light = drop(STATES::WATER, {-2.0f, kTop + 0.11f});
    light.getComponent<Rigidbody2D>()->setMass(0.1f);
    GameObject& heavy = scene().instantiate(PropPrefabs::boulder(), {2.0f, kTop + 0.59f});
    frames(1);
    const float v1 = light.getComponent<Rigidbody2D>()->velocity().y;
    const float v2 = heavy.getComponent<Rigidbody2D>()->velocity().y;
    EXPECT_NEAR(v1, 10.0f, 0.5f);
    EXPECT_NEAR(v2, 10.0f, 0.5f);
    EXPECT_NEAR(v1, v2, 0.2f);
    // The masses differ 40 to 1, so the equal speeds show that the bounce does not depend on mass.
    EXPECT_EQ(heavy.getComponent<Rigidbody2D>()->mass(), 40.0f * light.getComponent<Rigidbody2D>()->mass());
    EXPECT_EQ(cueCount("BambooBoing"), 2);
}

TEST_F(BambooScriptTest, JumpByHitPushesAwayFromItsMiddleAndTestOnlyBoings) {
    play({bamboo(-2, "jumpByHit"), bamboo(2, "test")});
    // Lands 0.6 to the right of the bamboo's middle at -2, so the push must have a positive x. The
    // other drop is exactly over its middle.
    GameObject& side = drop(STATES::WATER, {-1.4f, kTop + 0.11f});
    GameObject& still = drop(STATES::WATER, {2.0f, kTop + 0.11f});
    frames(1);
    const Vec2 v = side.getComponent<Rigidbody2D>()->velocity();
    EXPECT_GT(v.x, 3.0f) << "away from the middle of the bamboo";
    EXPECT_GT(v.y, 3.0f);
    // The push is slanted but keeps the total speed of about 10 that jumpUp gives.
    EXPECT_NEAR(v.length(), 10.0f, 0.8f);
    EXPECT_LT(std::fabs(still.getComponent<Rigidbody2D>()->velocity().y), 0.5f) << "test mode gives no push";
    EXPECT_EQ(cueCount("BambooBoing"), 2);
    for (BambooScript* b : all<BambooScript>())
        EXPECT_EQ(b->animator->currentState(), "boing") << "both spring";
}
}  // namespace
