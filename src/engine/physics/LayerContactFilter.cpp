/*
 * Both Box2D's own pairing and the kinematic pass get their answer from one lookup of the two
 * colliders' layers.
 */
#include "engine/physics/LayerContactFilter.hpp"

#include <box2d/b2_fixture.h>

#include "engine/physics/Collider.hpp"
#include "engine/physics/FixtureOwner.hpp"
#include "engine/physics/LayerTable.hpp"

bool LayerContactFilter::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    return layersMeet(fixtureA, fixtureB);
}

bool LayerContactFilter::layersMeet(const b2Fixture* fixtureA, const b2Fixture* fixtureB) const {
    const Collider* a = colliderOf(fixtureA);
    const Collider* b = colliderOf(fixtureB);
    // A fixture without a collider has no layer and meets everything.
    if (!a || !b) return true;
    return table_->collides(a->physicsLayer(), b->physicsLayer());
}
