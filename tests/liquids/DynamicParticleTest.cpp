/*
 * Builds real drops from the prefab in small scenes, steps them at 60 frames a second and checks
 * what a drop's state decides: gravity, layer, picture, life and motion. Each test places its
 * drops inside open, keeps pointers to them, then reads them back between frames. A drop expected
 * to vanish is watched through a Ref, which turns false when the drop is destroyed, where a plain
 * pointer would dangle. Scene time, not a count of frames, measures the lives and delays.
 */
#include <gtest/gtest.h>

#include "PlayfieldTest.hpp"
#include "core/PhysicsLayers.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "liquids/DropPrefab.hpp"
#include "liquids/DropRegistry.hpp"
#include "liquids/DynamicParticle.hpp"
#include "shell/AudioManager.hpp"

using STATES = DynamicParticle::STATES;

class DynamicParticleTest : public PlayfieldTest {
  protected:
    // The scene owns the drop, so the reference is good only until the drop is destroyed or
    // another scene is opened.
    static DynamicParticle& drop(Scene& s, STATES state, Vec2 at) {
        return *s.instantiate(DropPrefab::prefab(state), at).getComponent<DynamicParticle>();
    }
    static Rigidbody2D& body(DynamicParticle& d) { return *d.getComponent<Rigidbody2D>(); }
};

TEST_F(DynamicParticleTest, EachStateGetsItsGravityLayerAndPictureAndNoneDestroysTheDrop) {
    DynamicParticle *water = nullptr, *gas = nullptr, *lava = nullptr;
    Ref<DynamicParticle> none;
    open([&](Scene& s) {
        water = &drop(s, STATES::WATER, {-3, 0});
        gas = &drop(s, STATES::GAS, {0, 0});
        lava = &drop(s, STATES::LAVA, {3, 0});
        none = &drop(s, STATES::NONE, {0, 5});
    });
    struct Case {
        DynamicParticle* d;
        float gravity;
        int layer;
        const char* picture;
    };
    // All three drops go through the same checks; the trace names the picture, so a failure tells
    // which state it belongs to.
    for (const Case& c :
         {Case{water, 1.0f, PhysicsLayers::Water, "Water"}, Case{gas, 0.0f, PhysicsLayers::Gas, "Gas"},
          Case{lava, 0.3f, PhysicsLayers::Lava, "Lava"}}) {
        SCOPED_TRACE(c.picture);
        EXPECT_FLOAT_EQ(body(*c.d).gravityScale(), c.gravity);
        EXPECT_EQ(c.d->gameObject().layer(), c.layer);
        ASSERT_TRUE(c.d->currentImage);
        EXPECT_EQ(c.d->currentImage->name(), c.picture);
        EXPECT_TRUE(c.d->currentImage->activeSelf());
        EXPECT_FLOAT_EQ(c.d->startTime, 0.0f);
    }
    EXPECT_FLOAT_EQ(gas->particleLifeTime, 1.5f);  // a drop made as gas lives half as long
    // The counts run water, gas, lava, the order the other tests index them in.
    EXPECT_EQ(DropRegistry::countByState(scene()), (std::array<int, 3>{1, 1, 1}));  // the NONE drop is gone
    EXPECT_FALSE(none);
}

TEST_F(DynamicParticleTest, WaterTouchingLavaFallsOnForATenthThenStopsAndRisesAsGas) {
    DynamicParticle *water = nullptr, *lava = nullptr;
    open([&](Scene& s) {
        wall(s, {0, -2}, {4, 0.5f});
        lava = &drop(s, STATES::LAVA, {0, -1.6f});
        water = &drop(s, STATES::WATER, {0, 0.5f});
    });
    Ref<DynamicParticle> lavaRef = lava;
    // The guard ends the wait after 120 frames, two seconds, so a missed touch fails the next
    // assertion instead of hanging.
    int guard = 0;
    while (lavaRef && guard++ < 120) frames(1);
    ASSERT_FALSE(lavaRef) << "the lava drop goes at the touch";
    const double touched = Time::time();
    EXPECT_EQ(water->currentState, STATES::WATER);
    EXPECT_EQ(cueCount("WaterOnFire"), 1);
    // The time bound does the same here: a drop that stays water leaves the loop after half a
    // second and fails below.
    while (water->currentState == STATES::WATER && Time::time() < touched + 0.5) {
        EXPECT_LT(body(*water).velocity().y, 0.0f) << "still falling as water";
        frames(1);
    }
    EXPECT_EQ(water->currentState, STATES::GAS);
    // A tenth of a second is six frames; the margin of a frame and a half covers the touch being
    // noticed only at a frame's end.
    EXPECT_NEAR(Time::time() - touched, 0.1, 1.5 / 60.0);
    EXPECT_NEAR(body(*water).velocity().y, 0.0f, 0.2f);  // stopped dead, then pushed up
    EXPECT_FLOAT_EQ(water->particleLifeTime, 1.5f);
    EXPECT_EQ(water->currentImage->name(), "Gas");
    const float y = water->transform().position().y;
    frames(20);
    EXPECT_GT(water->transform().position().y, y + 0.05f);
}

TEST_F(DynamicParticleTest, ManyMeetingsGiveOneHissWhileItPlays) {
    open([&](Scene& s) {
        AudioManager::addTo(s);
        wall(s, {0, -3}, {6, 0.5f});
        // Each water drop starts 0.6 straight above a lava drop, so the two rows meet at many
        // places almost together.
        for (int i = 0; i < 12; ++i) drop(s, STATES::LAVA, {-1.5f + 0.26f * i, -2.6f});
        for (int i = 0; i < 12; ++i) drop(s, STATES::WATER, {-1.5f + 0.26f * i, -2.0f});
    });
    frames(60);
    EXPECT_LT(DropRegistry::countByState(scene())[2], 12);  // lava was put out...
    EXPECT_EQ(cueCount("WaterOnFire"), 1);                  // ...with one hiss
}

TEST_F(DynamicParticleTest, SetStateToTheSameStateChangesNothing) {
    DynamicParticle* d = nullptr;
    open([&](Scene& s) { d = &drop(s, STATES::GAS, {0, 0}); });
    frames(10);
    // Turning into gas stops a drop and halves its life, so a repeated change would show as a lost
    // velocity or a life of 0.75.
    body(*d).setVelocity({1.0f, 2.0f});
    const float life = d->particleLifeTime, start = d->startTime;
    d->SetState(STATES::GAS);
    EXPECT_EQ(body(*d).velocity(), Vec2(1.0f, 2.0f));
    EXPECT_FLOAT_EQ(d->particleLifeTime, life);
    EXPECT_FLOAT_EQ(d->startTime, start);
}

TEST_F(DynamicParticleTest, GasShrinksToNothingOverItsHalvedLifeAndIsPushedOnlyBelowFifty) {
    DynamicParticle* d = nullptr;
    open([&](Scene& s) { d = &drop(s, STATES::WATER, {0, 0}); });
    d->SetState(STATES::GAS);
    const double t0 = Time::time();
    EXPECT_FLOAT_EQ(d->particleLifeTime, 1.5f);
    Ref<DynamicParticle> ref = d;
    while (ref && Time::time() < t0 + 0.75 - 1e-6) frames(1);
    ASSERT_TRUE(ref);
    // Half of the 1.5 s life is left, so the scale is 0.5; one frame more or less moves it by
    // about 0.011, inside the margin.
    EXPECT_NEAR(d->transform().localScale().x, 0.5f, 0.02f);
    // A fast-rising drop gets no further push.
    body(*d).setVelocity({0.0f, 60.0f});
    frames(1);  // the push asked for in the frame before still lands
    const float rising = body(*d).velocity().y;
    frames(1);
    // Gas has no gravity, so with no push the speed must stay exactly the same over a frame.
    EXPECT_FLOAT_EQ(body(*d).velocity().y, rising);
    while (ref && Time::time() < t0 + 2.0) frames(1);
    EXPECT_FALSE(ref);
    EXPECT_NEAR(Time::time() - t0, 1.5, 2.0 / 60.0);
}

TEST_F(DynamicParticleTest, AMovingDropsPictureWidensWithItsHorizontalSpeed) {
    DynamicParticle* d = nullptr;
    open([&](Scene& s) { d = &drop(s, STATES::LAVA, {0, 0}); });
    // The large fall speed shows that only the horizontal part counts: 15 / 30 widens the picture
    // to about 1.5 while its height stays 1.
    body(*d).setVelocity({15.0f, -30.0f});
    frames(1);
    const Vec2 scale = d->currentImage->transform().localScale();
    EXPECT_NEAR(scale.x, 1.0f + std::fabs(body(*d).velocity().x) / 30.0f, 1e-4f);
    EXPECT_FLOAT_EQ(scale.y, 1.0f);
    EXPECT_EQ(d->transform().localScale(), Vec2(1, 1));  // the body keeps its size
}
