/*
 * Checks how a drop's state is read from a game object: the tag decides whether it is a drop at
 * all, and the component on it gives the state. The objects cover each combination of tag and
 * component, and no frame is run, so nothing but the test changes them.
 */
#include <gtest/gtest.h>

#include "characters/DropState.hpp"
#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "liquids/LavaScript.hpp"

TEST(DropState, ADropIsReadByItsTagAndItsStateAtThisMoment) {
    Engine engine;
    Scene& scene = engine.scene();
    // Built as a scene builds them: the fields are set before the drops wake.
    scene.beginConstruction();
    GameObject& water = scene.createObject("Drop");
    water.setTag("DynamicParticle");
    DynamicParticle& waterDrop = water.addComponent<DynamicParticle>();
    waterDrop.currentState = DynamicParticle::STATES::WATER;
    GameObject& rock = scene.createObject("LavaRock");
    rock.setTag("DynamicParticle");
    rock.addComponent<LavaScript>();
    GameObject& untagged = scene.createObject("Drop");
    // Has a state but no tag, the reverse of the next object, so each of the two conditions is
    // tested alone.
    untagged.addComponent<DynamicParticle>().currentState = DynamicParticle::STATES::LAVA;
    GameObject& bare = scene.createObject("Tagged");
    bare.setTag("DynamicParticle");
    scene.endConstruction();

    EXPECT_EQ(DropState::of(&water), DynamicParticle::STATES::WATER);
    EXPECT_TRUE(DropState::isWater(&water));
    EXPECT_TRUE(DropState::isLava(&rock)) << "a fixed lava drop is lava";
    EXPECT_FALSE(DropState::of(&untagged)) << "only what carries the drops' tag is a drop";
    EXPECT_TRUE(DropState::isDrop(&bare));
    EXPECT_FALSE(DropState::of(&bare)) << "tagged but with no drop on it: no state";
    // A null object is accepted and has no state, so callers need not check first.
    EXPECT_FALSE(DropState::of(nullptr));

    waterDrop.currentState = DynamicParticle::STATES::GAS;
    EXPECT_FALSE(DropState::isWater(&water)) << "read at the moment, not remembered";
    // Destroying only marks the object here; with no frame run afterwards, it and its component
    // can still be read.
    scene.destroy(water);
    EXPECT_EQ(DropState::of(&water), DynamicParticle::STATES::GAS) << "still readable on its way out";
}
