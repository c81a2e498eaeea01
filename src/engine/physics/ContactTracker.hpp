#pragma once

#include <box2d/b2_world_callbacks.h>

#include <array>
#include <cstdint>
#include <deque>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/Ref.hpp"
#include "engine/Vec2.hpp"
#include "engine/physics/ContactPointList.hpp"

class Collider;
class GameObject;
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
//
// What the game hears is counted per listener, not per shape or collider pair: the object of a
// collider hears that collider's touches, the object carrying a body hears the touches of all
// the body's colliders, and each hears one begin and one end per body on the other side (a
// collider with no body up its tree stands for a body of its own), however many pieces of either
// side touch. A pin of several colliders thus begins and ends one contact with a wall, and with
// another pin (docs/physics.md, "Touches and triggers").
//
// Pairs are keyed and delivered by collider id, never by address, so every run hears the same
// callbacks in the same order.
class ContactTracker : public b2ContactListener {
  public:
    ContactTracker() = default;
    ~ContactTracker() override;

    // Box2D's contact listener: a pair of shapes began or stopped touching.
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

    // Whether some shape of `a` touches one of `b` now.
    bool isTouching(const Collider& a, const Collider& b) const;
    size_t pairCount() const { return pairs_.size(); }

  private:
    enum class Kind { CollisionEnter, CollisionExit, TriggerEnter, TriggerStay, TriggerExit };

    // An object that hears a collider pair's touch, and what it stands for in it: a collider (on
    // the collider's own object) or a body (on the body's object).
    struct Listener {
        Ref<GameObject> object;
        uint32_t id = 0;  // of the collider or the body it stands for
        bool onSideA = false;
    };

    struct Pair {
        Ref<Collider> a;  // the lower id
        Ref<Collider> b;
        Ref<Rigidbody2D> bodyA;  // bodies when the touch began: their objects hear it too
        Ref<Rigidbody2D> bodyB;
        int touching = 0;  // shape pairs touching now
        bool reported = false;
        bool reportedTrigger = false;
        bool queued = false;
        ContactPointList points;  // normal from a to b
        Vec2 relativeVelocity;    // of b relative to a
        // Taken when the touch was reported, so that its end is counted off the same listeners.
        std::array<Listener, 4> listeners;
        int listenerCount = 0;
        uint32_t groupA = 0;  // the body of each side (or the collider, when it has none)
        uint32_t groupB = 0;
    };

    // One listener's touch with one body on the other side: how many collider pairs make it up.
    struct Heard {
        int pairs = 0;
        uint64_t enteredAt = 0;  // delivery that told the begin
        uint64_t stayedAt = 0;   // delivery that last told a stay
    };

    // One callback owed. Small on purpose: a pile of bodies on one point begins a touch for every
    // pair of them in one step, so the event refers to its pair (which stays put until the events
    // are dispatched) rather than copying the colliders, bodies and points.
    struct Event {
        Kind kind;
        uint8_t listener;  // index into the pair's listeners
        const Pair* pair;
        Vec2 relativeVelocity;  // an exit's, of the bodies at the moment it ended
    };
    static void forgetKey(Collider* c, uint64_t key);
    static uint64_t keyOf(const Collider& a, const Collider& b);
    Pair& pairFor(Collider& a, Collider& b, uint64_t key);
    void queue(uint64_t key, Pair& pair);
    // Forgets a pair; a touch still reported is counted off its listeners without a callback.
    void erase(uint64_t key);
    void capture(Pair& pair, const b2WorldManifold* manifold, int pointCount, b2Body* bodyA, b2Body* bodyB,
                 bool flipped);
    // The pair's touch begins / ends for the game: each listener for which it is the first /
    // last pair with that body hears the begin / end (appended to `events` when not null).
    void report(Pair& pair, bool trigger, std::vector<Event>& events);
    void unreport(Pair& pair, std::vector<Event>* events);
    void addListeners(Pair& pair, Collider& collider, Rigidbody2D* body, bool onSideA);
    // A listener's touch with the body (a trigger's: the collider) on the other side of the pair.
    static uint64_t heardKey(const Pair& pair, const Listener& listener, bool trigger);
    void appendStays(const Pair& pair, std::vector<Event>& events);
    static Event makeEvent(Kind kind, const Pair& pair, int listener);
    // The events from `first` on refer to a copy of their pair kept in `kept` until they are
    // dispatched (the pair itself is about to be erased or told anew).
    static void keepFor(std::vector<Event>& events, size_t first, std::deque<Pair>& kept);
    void dispatch(const Event& event);

    std::unordered_map<uint64_t, Pair> pairs_;      // looked up only; never walked for delivery
    std::unordered_map<uint64_t, Heard> heard_[2];  // [trigger]; keyed by listener and other body
    std::vector<uint64_t> queued_;
    std::set<uint64_t> triggers_;       // reported trigger pairs, in id order, for the stays
    std::vector<uint64_t> processing_;  // the keys being delivered (delivery is not re-entered)
    std::vector<Event> events_;
    std::deque<Pair> ended_;  // pairs erased in this delivery whose events are still to come
    uint64_t deliveries_ = 0;
};
