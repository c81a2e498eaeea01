/*
 * Works out one impulse in start() and gives it to bodies at each trigger event: side up with a
 * factor of 5 yields (0, 5), and later changes to either field have no effect until start() runs
 * again.
 */
#include "liquids/ForceGenerator.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody2D.hpp"

Vec2 ForceGenerator::directionOf(Side side) {
    switch (side) {
        case Side::left:
            return {-1.0f, 0.0f};
        case Side::up:
            return {0.0f, 1.0f};
        case Side::down:
            return {0.0f, -1.0f};
        default:
            return {1.0f, 0.0f};
    }
}

void ForceGenerator::start() {
    sideOfForce = directionOf(side) * multiplicationFactor;
}

void ForceGenerator::push(Collider& other) const {
    if (Rigidbody2D* body = other.attachedRigidbody()) body->addForce(sideOfForce, ForceMode2D::Impulse);
}
