// What a rigid body's settings do to its motion: constraints, forces, impulses, gravity scale,
// drag and mass.
#include <cmath>
#include <limits>

#include "engine/physics/PhysicsTestWorld.hpp"

namespace {
// Sixty frames are one second of 1/60 s steps, so the expected distances follow directly from the
// speeds. The bodies stand 10 m apart so that they cannot meet.
TEST_F(PhysicsTest, FrozenAxesHoldWhileTheOthersMove) {
    GameObject& slider = ball("SlidesDown", {0.0f, 5.0f}, 0.25f);
    rb(slider).setConstraints(RigidbodyConstraints2D::FreezePositionX);
    rb(slider).setVelocity({4.0f, 0.0f});
    rb(slider).setAngularVelocity(90.0f);

    // With y and rotation frozen only x is left: 10 + 2 m/s for one second gives 12. The upward 3
    // m/s and the spin must have no effect.
    GameObject& rail = ball("SlidesAcross", {10.0f, 5.0f}, 0.25f);
    rb(rail).setConstraints(RigidbodyConstraints2D::FreezePositionY | RigidbodyConstraints2D::FreezeRotation);
    rb(rail).setVelocity({2.0f, 3.0f});
    rb(rail).setAngularVelocity(90.0f);

    GameObject& held = box("Held", {20.0f, 5.0f}, {1.0f, 1.0f}, RigidbodyType2D::Dynamic);
    rb(held).setConstraints(RigidbodyConstraints2D::FreezeAll);
    GameObject& onTop = ball("OnTop", {20.0f, 6.0f}, 0.25f);

    frames(60);
    EXPECT_NEAR(slider.transform().position().x, 0.0f, 1e-3f);
    EXPECT_LT(slider.transform().position().y, 1.0f) << "falls";
    EXPECT_GT(slider.transform().rotation(), 45.0f) << "turns";

    EXPECT_NEAR(rail.transform().position().y, 5.0f, 1e-3f);
    EXPECT_NEAR(rail.transform().position().x, 12.0f, 0.05f);
    EXPECT_EQ(rail.transform().rotation(), 0.0f);

    // Compared exactly, not with a tolerance: a body frozen on every axis may not drift at all,
    // even with a ball resting on it.
    EXPECT_EQ(held.transform().position(), Vec2(20.0f, 5.0f)) << "nothing moves it, not even gravity";
    // The box's top is at 5 + 0.5 and the ball's radius is 0.25, so a resting ball has its centre
    // at 5.75.
    EXPECT_NEAR(onTop.transform().position().y, 5.75f, 0.03f) << "and it holds what lands on it";
    EXPECT_EQ(log(held).count("CollisionEnter", "OnTop"), 1);

    // Let go of every axis but x: it falls, and can turn (a pin dropping out of the level).
    rb(held).setConstraints(RigidbodyConstraints2D::FreezePositionX);
    frames(30);
    EXPECT_LT(held.transform().position().y, 4.0f);
    EXPECT_NEAR(held.transform().position().x, 20.0f, 1e-3f);
}

TEST_F(PhysicsTest, ForcesImpulsesGravityScaleAndDragAct) {
    // Without gravity, only the impulse, force or drag under test changes a velocity.
    physics().setGravity({0.0f, 0.0f});
    GameObject& pushed = ball("Pushed", {0.0f, 0.0f}, 0.25f);
    rb(pushed).setMass(2.0f);
    rb(pushed).addForce({4.0f, 0.0f}, ForceMode2D::Impulse);
    // Read before any frame runs: an impulse changes the velocity at once, 4 / 2 = 2.
    EXPECT_NEAR(rb(pushed).velocity().x, 2.0f, 1e-5f) << "impulse / mass";

    GameObject& forced = ball("Forced", {5.0f, 0.0f}, 0.25f);
    rb(forced).setMass(2.0f);
    rb(forced).addForce({120.0f, 0.0f});  // a = 60 m/s2 for one step of 1/60 s
    frames(1);
    EXPECT_NEAR(rb(forced).velocity().x, 1.0f, 1e-4f);
    frames(1);
    // Had the force carried over into the second step, the speed would be 2.
    EXPECT_NEAR(rb(forced).velocity().x, 1.0f, 1e-4f) << "a force lasts one step";

    GameObject& dragged = ball("Dragged", {10.0f, 0.0f}, 0.25f);
    rb(dragged).setDrag(2.0f);
    rb(dragged).setVelocity({3.0f, 0.0f});
    frames(60);
    // Drag of 2 over one second leaves about 3 * e^-2 = 0.41 m/s; the two bounds bracket that
    // without depending on the exact integration formula.
    EXPECT_LT(rb(dragged).velocity().x, 0.6f);
    EXPECT_GT(rb(dragged).velocity().x, 0.2f);

    physics().setGravity({0.0f, -9.81f});
    GameObject& lava = ball("Lava", {20.0f, 0.0f}, 0.1f);
    rb(lava).setGravityScale(0.3f);
    GameObject& water = ball("Water", {25.0f, 0.0f}, 0.1f);
    GameObject& gas = ball("Gas", {30.0f, 0.0f}, 0.1f);
    rb(gas).setGravityScale(0.0f);
    frames(30);
    // Comparing with the water drop, which keeps the default scale, makes the check independent of
    // how many steps ran.
    EXPECT_NEAR(rb(lava).velocity().y, 0.3f * rb(water).velocity().y, 1e-3f);
    EXPECT_EQ(gas.transform().position().y, 0.0f);
}

TEST_F(PhysicsTest, AContinuousBodyDoesNotPassThroughAThinWall) {
    physics().setGravity({0.0f, 0.0f});
    box("Wall", {0.0f, 0.0f}, {0.1f, 4.0f});
    // Steps of 2 m from -2.3 end at -0.3 and 1.7, so the ball never overlaps the wall, which spans
    // -0.05 to 0.05. Another start could end a step inside the wall and spoil the discrete case.
    GameObject& shot = ball("Shot", {-2.3f, 0.0f}, 0.05f);
    rb(shot).setVelocity({120.0f, 0.0f});  // 2 m per step
    frames(3);
    EXPECT_GT(shot.transform().position().x, 1.0f) << "a discrete body steps over it";

    rb(shot).setCollisionDetectionMode(CollisionDetectionMode2D::Continuous);
    shot.transform().setPosition({-2.3f, 0.0f});
    rb(shot).setVelocity({120.0f, 0.0f});
    frames(3);
    EXPECT_LT(shot.transform().position().x, 0.0f);
    // The log still covers the discrete run, so a count of one also shows that the first pass went
    // unnoticed.
    EXPECT_EQ(log(shot).count("CollisionEnter", "Wall"), 1);
}

TEST_F(PhysicsTest, MassIsTheBodysOwnWhateverItsShapes) {
    GameObject& big = box("Big", {0.0f, 0.0f}, {4.0f, 4.0f}, RigidbodyType2D::Dynamic);
    GameObject& small = ball("Small", {10.0f, 0.0f}, 0.1f);
    // The shapes' areas are 16 and about 0.03, so a mass derived from area would give very
    // different speeds for the same impulse.
    for (GameObject* o : {&big, &small}) rb(*o).addForce({1.0f, 0.0f}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb(big).velocity().x, 1.0f, 1e-5f) << "default mass 1";
    EXPECT_NEAR(rb(small).velocity().x, 1.0f, 1e-5f);
}
}  // namespace

namespace {
// Box2D aborts the process on a non-finite pose or velocity; game values gone wild must not.
TEST_F(PhysicsTest, WildPosesSizesAndVelocitiesDoNotStopTheWorld) {
    const float inf = std::numeric_limits<float>::infinity();
    // NaN compares false with everything, so a range check written as a plain less-than or
    // greater-than can let it through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    GameObject& lost = box("Lost", {inf, nan}, {1.0f, 1.0f}, RigidbodyType2D::Dynamic);
    rb(lost).setVelocity({nan, inf});
    rb(lost).addForce({inf, 0.0f}, ForceMode2D::Impulse);
    rb(lost).setDrag(-nan);
    // Finite but close to the largest float, about 3.4e38: an isfinite check accepts it, yet
    // squaring it overflows to infinity.
    box("FarWall", {3e38f, 0.0f}, {1.0f, 1.0f});
    box("GiantWall", {0.0f, -50.0f}, {1e30f, 1.0f});
    GameObject& falling = ball("Falling", {0.0f, 5.0f}, 0.25f);
    frames(5);
    // The first round gave bad values to a new body; this one gives them to a body that has
    // already been through steps.
    lost.transform().setPosition({nan, nan});
    lost.transform().setRotation(inf);
    frames(25);
    EXPECT_LT(falling.transform().position().y, 4.0f) << "the rest of the world runs on";
    EXPECT_TRUE(std::isfinite(lost.transform().position().x));
}
}  // namespace
