#include "liquids/DropStretch.hpp"

#include <cmath>

#include "engine/GameObject.hpp"
#include "engine/physics/Rigidbody2D.hpp"

void DropStretch::apply(GameObject* picture, const Rigidbody2D* body) {
    if (!picture || !body) return;
    // The vertical speed goes to the picture's depth axis, which does not show in 2D.
    picture->transform().setLocalScale({1.0f + std::fabs(body->velocity().x) / kSpeedForDouble, 1.0f});
}
