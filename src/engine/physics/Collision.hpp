#pragma once

#include "engine/Vec2.hpp"
#include "engine/physics/ContactPointList.hpp"

class Collider;
class Rigidbody2D;
class GameObject;
class Transform;

// What a component hears in onCollisionEnter/onCollisionExit: the other side of the touch, and
// for a beginning touch the points where it happened. Seen from the receiving object:
//   collider / rigidbody / gameObject / transform   the OTHER object's collider, body and object
//   otherCollider / otherRigidbody                   the receiving object's own collider and body
// The pointers are valid for the duration of the callback (objects die at the end of the frame,
// so they are also valid for the rest of the frame); hold a Ref to keep one longer. A collider
// without a body up its tree (a static collider) has a null rigidbody.
struct Collision {
    Collider* collider = nullptr;
    Collider* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    // World points of the touch when it began (normals toward the receiver); empty on exit.
    ContactPointList contacts;
    // Velocity of the other body relative to the receiver's, at the first contact point, taken
    // when the touch began (the speed of impact); on exit, of the bodies' centres at that moment.
    Vec2 relativeVelocity;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint2D& getContact(int i) const { return contacts[static_cast<size_t>(i)]; }
};
