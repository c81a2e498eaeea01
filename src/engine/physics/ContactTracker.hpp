#pragma once

#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/Ref.hpp"
#include "engine/Vec2.hpp"
#include "engine/physics/ContactPointList.hpp"

class Collider;
class Rigidbody2D;
struct b2WorldManifold;
class b2Body;

// Keeps, per pair of colliders, how many of their shape pairs touch, and turns the changes into
// begin / stay / end callbacks delivered after the physics step.
//
// Shape-level news comes from Box2D's contact listener (during the step, or at once when game
// code destroys fixtures) and from the kinematic pass; nothing is called back then. deliver()
// compares each changed pair with what the game was last told, so a touch that ends and comes
// back between two deliveries (a body changing type, a shape being rebuilt) says nothing.
// Pairs are keyed and delivered by collider id, never by address, so every run hears the same
// callbacks in the same order.
class ContactTracker : public b2ContactListener {
  public:
    ContactTracker() = default;
    ~ContactTracker() override;

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // One shape of `a` started / stopped touching one shape of `b`. The manifold (may be null or
    // empty for triggers) has its normal pointing from a to b.
    void shapesBegan(Collider& a, Collider& b, const b2WorldManifold* manifold, int pointCount, b2Body* bodyA,
                     b2Body* bodyB);
    void shapesEnded(Collider& a, Collider& b);

    // Delivers what changed since the last delivery, then the stays of the triggers.
    void deliver();
    // A collider is being destroyed: the ends still owed for it are delivered now, while it
    // exists, and it is forgotten.
    void colliderDestroyed(Collider& collider);

    bool isTouching(const Collider& a, const Collider& b) const;
    size_t pairCount() const { return pairs_.size(); }

  private:
    enum class Kind { CollisionEnter, CollisionExit, TriggerEnter, TriggerStay, TriggerExit };

    struct Pair {
        Ref<Collider> a;  // the lower id
        Ref<Collider> b;
        Ref<Rigidbody2D> bodyA;  // bodies when the touch began: their objects hear it too
        Ref<Rigidbody2D> bodyB;
        int touching = 0;  // shape pairs touching now
        bool reported = false;
        bool reportedTrigger = false;
        bool queued = false;
        uint64_t enteredAt = 0;   // delivery that reported the begin
        ContactPointList points;  // normal from a to b
        Vec2 relativeVelocity;    // of b relative to a
    };

    struct Event {
        Kind kind;
        Ref<Collider> a;
        Ref<Collider> b;
        Ref<Rigidbody2D> bodyA;
        Ref<Rigidbody2D> bodyB;
        ContactPointList points;
        Vec2 relativeVelocity;
    };

    static void forgetKey(Collider* c, uint64_t key);
    static uint64_t keyOf(const Collider& a, const Collider& b);
    Pair& pairFor(Collider& a, Collider& b, uint64_t key);
    void queue(uint64_t key, Pair& pair);
    void erase(uint64_t key);
    void capture(Pair& pair, const b2WorldManifold* manifold, int pointCount, b2Body* bodyA, b2Body* bodyB,
                 bool flipped);
    Event makeEvent(Kind kind, const Pair& pair) const;
    void dispatch(const Event& event);
    void dispatchSide(const Event& event, Collider& self, Collider& other, Rigidbody2D* selfBody,
                      Rigidbody2D* otherBody, bool selfIsA);

    std::unordered_map<uint64_t, Pair> pairs_;  // looked up only; never walked for delivery
    std::vector<uint64_t> queued_;
    std::set<uint64_t> triggers_;       // reported trigger pairs, in id order, for the stays
    std::vector<uint64_t> processing_;  // the keys being delivered (delivery is not re-entered)
    std::vector<Event> events_;
    uint64_t deliveries_ = 0;
};
