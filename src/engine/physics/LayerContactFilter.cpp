#include "engine/physics/LayerContactFilter.hpp"

#include <box2d/b2_fixture.h>

#include "core/PhysicsLayers.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/FixtureOwner.hpp"

bool LayerContactFilter::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    return layersMeet(fixtureA, fixtureB);
}

bool LayerContactFilter::layersMeet(const b2Fixture* fixtureA, const b2Fixture* fixtureB) {
    const Collider* a = colliderOf(fixtureA);
    const Collider* b = colliderOf(fixtureB);
    if (!a || !b) return true;
    return PhysicsLayers::collides(a->physicsLayer(), b->physicsLayer());
}
