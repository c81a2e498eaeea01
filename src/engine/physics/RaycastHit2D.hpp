#pragma once

#include "engine/Vec2.hpp"

class Collider;
class Rigidbody2D;
class GameObject;
class Transform;

// The nearest collider a ray met. Reads as false when the ray hit nothing. The pointers follow
// the rules of Collision (valid for the rest of the frame).
struct RaycastHit2D {
    Collider* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Vec2 point;          // where the ray entered the collider
    Vec2 normal;         // surface normal there, facing the ray's origin
    float distance = 0;  // from the origin to `point`, in world units
    float fraction = 0;  // distance / the ray's length

    explicit operator bool() const { return collider != nullptr; }
};
