#include "pins/PinContacts.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/Rigidbody2D.hpp"

uint64_t PinContacts::keyOf(const Collision& collision) {
    // Bodies and colliders are numbered apart; a static collider is a body of its own.
    if (collision.rigidbody) return (uint64_t{1} << 32) | collision.rigidbody->id();
    return collision.collider ? collision.collider->id() : 0;
}

bool PinContacts::begin(const Collision& collision) {
    return ++touching_[keyOf(collision)] == 1;
}

bool PinContacts::end(const Collision& collision) {
    auto it = touching_.find(keyOf(collision));
    if (it == touching_.end()) return false;  // began before we counted (never, but harmless)
    if (--it->second > 0) return false;
    touching_.erase(it);
    return true;
}
