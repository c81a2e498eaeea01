#pragma once

#include <box2d/b2_fixture.h>

class Collider;

// Every fixture we create carries its collider in its user data.
inline Collider* colliderOf(const b2Fixture* fixture) {
    return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}
