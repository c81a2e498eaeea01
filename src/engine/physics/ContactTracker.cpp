/*
 * Turns Box2D's contact begins and ends into enter, stay and exit callbacks on game components.
 * The contact listener only counts touching shapes per collider pair and queues the pair's key;
 * deliver later compares that count with what was last reported, builds a list of events and
 * dispatches it. Counting happens twice: a pair counts its touching shapes, and the heard_ tables
 * count the pairs that are one and the same touch to a listener. A destroyed collider does not
 * wait for deliver; its exits go out at once.
 */
#include "engine/physics/ContactTracker.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <algorithm>

#include "engine/GameObject.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/FixtureOwner.hpp"
#include "engine/physics/PhysicsMath.hpp"
#include "engine/physics/Rigidbody2D.hpp"

using physics_math::toVec2;

namespace {
// A missing rigid body, or one without a Box2D body, counts as standing still.
Vec2 bodyVelocity(Rigidbody2D* rb) {
    return rb && rb->body() ? toVec2(rb->body()->GetLinearVelocity()) : Vec2{};
}
}  // namespace

ContactTracker::~ContactTracker() = default;

void ContactTracker::forgetKey(Collider* c, uint64_t key) {
    if (!c) return;
    auto& keys = c->pairKeys_;
    auto it = std::find(keys.begin(), keys.end(), key);
    if (it != keys.end()) {
        *it = keys.back();
        keys.pop_back();
    }
}

// The collider with the smaller id must come first, or one pair would get two keys: ids 3 and 7
// give 3 in the high half and 7 in the low half. Sorted keys therefore go by the smaller id first.
uint64_t ContactTracker::keyOf(const Collider& a, const Collider& b) {
    return (static_cast<uint64_t>(a.id()) << 32) | b.id();
}

void ContactTracker::BeginContact(b2Contact* contact) {
    Collider* x = colliderOf(contact->GetFixtureA());
    Collider* y = colliderOf(contact->GetFixtureB());
    if (!x || !y) return;
    const int count = contact->GetManifold()->pointCount;
    b2WorldManifold manifold;
    // Sensor contacts have no manifold points, so nothing is computed and shapesBegan is given
    // null.
    if (count > 0) contact->GetWorldManifold(&manifold);
    shapesBegan(*x, *y, count > 0 ? &manifold : nullptr, count, contact->GetFixtureA()->GetBody(),
                contact->GetFixtureB()->GetBody());
}

void ContactTracker::EndContact(b2Contact* contact) {
    Collider* x = colliderOf(contact->GetFixtureA());
    Collider* y = colliderOf(contact->GetFixtureB());
    if (x && y) shapesEnded(*x, *y);
}

ContactTracker::Pair& ContactTracker::pairFor(Collider& a, Collider& b, uint64_t key) {
    auto [it, inserted] = pairs_.try_emplace(key);
    Pair& pair = it->second;
    // Each collider lists the key once, when the pair is made. erase takes it off both lists
    // again, and colliderDestroyed depends on them to find its pairs.
    if (inserted) {
        pair.a = Ref<Collider>(&a);
        pair.b = Ref<Collider>(&b);
        a.pairKeys_.push_back(key);
        b.pairKeys_.push_back(key);
    }
    return pair;
}

void ContactTracker::shapesBegan(Collider& x, Collider& y, const b2WorldManifold* manifold, int pointCount,
                                 b2Body* bodyX, b2Body* bodyY) {
    // An id of 0 is the default before a collider is numbered, so it cannot identify a pair.
    if (&x == &y || x.id() == 0 || y.id() == 0) return;
    const bool flipped = x.id() > y.id();
    Collider& a = flipped ? y : x;
    Collider& b = flipped ? x : y;
    const uint64_t key = keyOf(a, b);
    Pair& pair = pairFor(a, b, key);
    // Once the enter has been reported, further shapes only raise the count; the points and the
    // impact velocity stay those of the beginning.
    if (!pair.reported) {
        if (pair.touching == 0) {
            // A touch that began and ended before any delivery may have left its points here.
            pair.points.clear();
            // The bodies are kept from the start of the touch, so an exit can still name them
            // after a collider has left its body.
            pair.bodyA = Ref<Rigidbody2D>(a.attachedRigidbody());
            pair.bodyB = Ref<Rigidbody2D>(b.attachedRigidbody());
            capture(pair, manifold, pointCount, flipped ? bodyY : bodyX, flipped ? bodyX : bodyY, flipped);
        } else {
            // A further shape of a many-shape collider joins the same touch before it is told.
            capture(pair, manifold, pointCount, nullptr, nullptr, flipped);
        }
    }
    ++pair.touching;
    queue(key, pair);
}

void ContactTracker::capture(Pair& pair, const b2WorldManifold* manifold, int pointCount, b2Body* bodyA,
                             b2Body* bodyB, bool flipped) {
    const float sign = flipped ? -1.0f : 1.0f;
    if (manifold) {
        // Box2D's normal points from fixture A to fixture B. The sign turns it to run from a, the
        // smaller id, to b.
        Vec2 normal = toVec2(manifold->normal) * sign;
        for (int i = 0; i < pointCount; ++i)
            pair.points.push_back({toVec2(manifold->points[i]), normal, manifold->separations[i]});
    }
    // Null bodies mean a further shape of the same touch, whose first impact velocity is to be
    // kept.
    if (!bodyA || !bodyB) return;
    // Triggers bring no points, so the middle between the centres of mass stands in. Velocity at a
    // point includes spin, which the centre's velocity alone would miss.
    b2Vec2 at = manifold && pointCount > 0 ? manifold->points[0]
                                           : 0.5f * (bodyA->GetWorldCenter() + bodyB->GetWorldCenter());
    pair.relativeVelocity =
        toVec2(bodyB->GetLinearVelocityFromWorldPoint(at) - bodyA->GetLinearVelocityFromWorldPoint(at));
}

void ContactTracker::shapesEnded(Collider& x, Collider& y) {
    if (&x == &y || x.id() == 0 || y.id() == 0) return;
    const uint64_t key = x.id() < y.id() ? keyOf(x, y) : keyOf(y, x);
    auto it = pairs_.find(key);
    if (it == pairs_.end()) return;
    // The pair stays in the table at zero until deliver. If it touches again before then, the
    // count is back above zero and a reported touch goes on without an exit and a new enter.
    if (it->second.touching > 0) --it->second.touching;
    queue(key, it->second);
}

void ContactTracker::queue(uint64_t key, Pair& pair) {
    // The flag keeps a key from being queued twice, however many shapes begin or end; deliver
    // clears it.
    if (pair.queued) return;
    pair.queued = true;
    queued_.push_back(key);
}

void ContactTracker::erase(uint64_t key) {
    auto it = pairs_.find(key);
    if (it == pairs_.end()) return;
    // The counts in heard_ must be given back even though no exit is sent from here; otherwise the
    // listener would seem to be touching still, and its next enter would be swallowed.
    if (it->second.reported) unreport(it->second, nullptr);
    forgetKey(it->second.a.get(), key);
    forgetKey(it->second.b.get(), key);
    triggers_.erase(key);
    pairs_.erase(it);
}

void ContactTracker::addListeners(Pair& pair, Collider& collider, Rigidbody2D* body, bool onSideA) {
    GameObject& own = collider.gameObject();
    // The collider's own object hears it, unless that object carries the body and so hears all of
    // the body's colliders; a collider with no body stands for a body of its own.
    if (!body || &body->gameObject() != &own)
        pair.listeners[pair.listenerCount++] = {Ref<GameObject>(&own), collider.id(), onSideA};
    if (body)
        pair.listeners[pair.listenerCount++] = {Ref<GameObject>(&body->gameObject()), body->id(), onSideA};
}

uint64_t ContactTracker::heardKey(const Pair& pair, const Listener& listener, bool trigger) {
    // A touch is one per body on the other side; a trigger area senses each collider that enters
    // it, since the game judges what entered by the tag of the entering collider's object and one
    // body may carry colliders of different tags (a heroine's body and her fear area).
    const Collider* otherCollider = listener.onSideA ? pair.b.get() : pair.a.get();
    const uint32_t other =
        trigger ? (otherCollider ? otherCollider->id() : 0u) : (listener.onSideA ? pair.groupB : pair.groupA);
    // Say body 5 carries colliders 8 and 9, both on floor 2, which has no body. For a collision
    // both pairs give the body's object the key (5, 2), so it hears one enter. If the floor is a
    // trigger, its own object gets (2, 8) and (2, 9) and hears two.
    return (static_cast<uint64_t>(listener.id) << 32) | other;
}

// Both colliders must be alive. The listeners and groups are stored in the pair because unreport
// has to build the same keys later, when bodies may have changed.
void ContactTracker::report(Pair& pair, bool trigger, std::vector<Event>& events) {
    Collider* a = pair.a.get();
    Collider* b = pair.b.get();
    pair.reported = true;
    pair.reportedTrigger = trigger;
    pair.listenerCount = 0;
    addListeners(pair, *a, pair.bodyA.get(), true);
    addListeners(pair, *b, pair.bodyB.get(), false);
    pair.groupA = pair.bodyA ? pair.bodyA->id() : a->id();
    pair.groupB = pair.bodyB ? pair.bodyB->id() : b->id();
    for (int i = 0; i < pair.listenerCount; ++i) {
        Heard& h = heard_[trigger ? 1 : 0][heardKey(pair, pair.listeners[i], trigger)];
        if (h.pairs++ > 0) continue;  // another piece already touches that body
        h.enteredAt = deliveries_;
        events.push_back(makeEvent(trigger ? Kind::TriggerEnter : Kind::CollisionEnter, pair, i));
    }
}

void ContactTracker::unreport(Pair& pair, std::vector<Event>* events) {
    // Uses the kind that was reported, not the colliders' present setting, so the counts come off
    // the table they were added to.
    const bool trigger = pair.reportedTrigger;
    pair.reported = false;
    auto& table = heard_[trigger ? 1 : 0];
    for (int i = 0; i < pair.listenerCount; ++i) {
        const Listener& listener = pair.listeners[i];
        auto it = table.find(heardKey(pair, listener, trigger));
        if (it == table.end() || --it->second.pairs > 0) continue;  // still touching through another piece
        table.erase(it);
        if (events) events->push_back(makeEvent(trigger ? Kind::TriggerExit : Kind::CollisionExit, pair, i));
    }
}

// The event only points at the pair, which must therefore stay in place until dispatch. The exit
// velocity is b minus a, like the stored impact velocity.
ContactTracker::Event ContactTracker::makeEvent(Kind kind, const Pair& pair, int listener) {
    Event e{kind, static_cast<uint8_t>(listener), &pair, {}};
    if (kind == Kind::CollisionExit)
        e.relativeVelocity = bodyVelocity(pair.bodyB.get()) - bodyVelocity(pair.bodyA.get());
    return e;
}

// Copies the pair for events that will outlast it. The events from `first` on must all belong to
// that one pair. A deque is needed because its push_back leaves earlier elements where they are,
// so pointers already handed out stay good.
void ContactTracker::keepFor(std::vector<Event>& events, size_t first, std::deque<Pair>& kept) {
    if (events.size() == first) return;
    kept.push_back(*events[first].pair);
    for (size_t i = first; i < events.size(); ++i) events[i].pair = &kept.back();
}

void ContactTracker::appendStays(const Pair& pair, std::vector<Event>& events) {
    if (pair.touching == 0 || !pair.reported) return;
    for (int i = 0; i < pair.listenerCount; ++i) {
        auto it = heard_[1].find(heardKey(pair, pair.listeners[i], true));
        if (it == heard_[1].end()) continue;
        Heard& h = it->second;
        // Once per step per listener and body, from the step after the enter.
        if (h.enteredAt == deliveries_ || h.stayedAt == deliveries_) continue;
        h.stayedAt = deliveries_;
        events.push_back(makeEvent(Kind::TriggerStay, pair, i));
    }
}

void ContactTracker::deliver() {
    ++deliveries_;
    // What callbacks change from here on is queued afresh for the next delivery.
    std::vector<uint64_t>& keys = processing_;
    keys.swap(queued_);
    // Makes the order of events depend on collider ids instead of the order in which Box2D found
    // the contacts.
    std::sort(keys.begin(), keys.end());
    std::vector<Event>& events = events_;
    events.clear();

    for (uint64_t key : keys) {
        auto it = pairs_.find(key);
        // The pair may have been erased, by colliderDestroyed for one, after its key was queued.
        if (it == pairs_.end()) continue;
        Pair& pair = it->second;
        pair.queued = false;
        Collider* a = pair.a.get();
        Collider* b = pair.b.get();
        if (!a || !b) {
            erase(key);
            continue;
        }
        if (pair.touching > 0) {
            const bool trigger = a->isTrigger() || b->isTrigger();
            if (pair.reported &&
                pair.reportedTrigger != trigger) {  // a collider became / stopped being a trigger
                const size_t first = events.size();
                // The exit of the old kind must be built before report overwrites the listener
                // list, hence the copy in ended_. The enter of the new kind follows in the same
                // delivery.
                unreport(pair, &events);
                keepFor(events, first, ended_);  // the pair's listeners are taken anew below
                triggers_.erase(key);
            }
            if (!pair.reported) {
                report(pair, trigger, events);
                if (trigger) triggers_.insert(key);
            }
        } else {
            const size_t first = events.size();
            // A touch that began and ended between two deliveries was never reported, so it
            // vanishes here without any event.
            if (pair.reported) unreport(pair, &events);
            keepFor(events, first, ended_);
            erase(key);
        }
    }
    for (uint64_t key : triggers_) {
        auto it = pairs_.find(key);
        if (it != pairs_.end()) appendStays(it->second, events);
    }
    // Callbacks run only now, on a settled list: they may create, destroy, disable and move
    // things; what that changes is delivered next time.
    for (const Event& e : events) dispatch(e);
    events.clear();
    ended_.clear();
    keys.clear();
}

// Must run while the collider can still be reached through its Ref, since dispatch drops events
// with a missing side.
void ContactTracker::colliderDestroyed(Collider& collider) {
    if (collider.pairKeys_.empty()) return;
    // A copy, because erase removes each key from pairKeys_ as the loop goes.
    std::vector<uint64_t> keys = collider.pairKeys_;
    std::sort(keys.begin(), keys.end());
    std::vector<Event> events;
    std::deque<Pair> ended;
    for (uint64_t key : keys) {
        auto it = pairs_.find(key);
        if (it == pairs_.end()) continue;
        const size_t first = events.size();
        if (it->second.reported) unreport(it->second, &events);
        keepFor(events, first, ended);
        erase(key);
    }
    collider.pairKeys_.clear();
    for (const Event& e : events) dispatch(e);
}

// Reads the live count, so it can be true before the enter is delivered and false before the exit
// is.
bool ContactTracker::isTouching(const Collider& a, const Collider& b) const {
    if (&a == &b || a.id() == 0 || b.id() == 0) return false;
    auto it = pairs_.find(a.id() < b.id() ? keyOf(a, b) : keyOf(b, a));
    return it != pairs_.end() && it->second.touching > 0;
}

void ContactTracker::dispatch(const Event& event) {
    const Pair& pair = *event.pair;
    const Listener& listener = pair.listeners[event.listener];
    Collider* a = pair.a.get();
    Collider* b = pair.b.get();
    GameObject* object = listener.object.get();
    // Checked for each event, since an earlier callback in the same round may have marked or
    // deactivated the listener.
    if (!a || !b || !object || object->isDestroyMarked() || !object->activeInHierarchy()) return;
    const bool selfIsA = listener.onSideA;
    Collider& self = selfIsA ? *a : *b;
    Collider& other = selfIsA ? *b : *a;
    Rigidbody2D* selfBody = (selfIsA ? pair.bodyA : pair.bodyB).get();
    Rigidbody2D* otherBody = (selfIsA ? pair.bodyB : pair.bodyA).get();

    const bool collision = event.kind == Kind::CollisionEnter || event.kind == Kind::CollisionExit;
    Collision info;
    if (collision) {
        info.collider = &other;
        info.otherCollider = &self;
        // A collider that has left its body, as may happen by the time of an exit, falls back on
        // the body it had when the touch began.
        info.rigidbody = other.attachedRigidbody() ? other.attachedRigidbody() : otherBody;
        info.otherRigidbody = self.attachedRigidbody() ? self.attachedRigidbody() : selfBody;
        info.gameObject = &other.gameObject();
        info.transform = &other.transform();
        const float toSelf = selfIsA ? -1.0f : 1.0f;  // stored normals point from a to b
        if (event.kind == Kind::CollisionEnter)
            for (const ContactPoint2D& p : pair.points)
                info.contacts.push_back({p.point, p.normal * toSelf, p.separation});
        const Vec2 velocity =
            event.kind == Kind::CollisionEnter ? pair.relativeVelocity : event.relativeVelocity;
        // The velocity is b minus a, already the other side's relative to a, so it flips for b;
        // the normal flips for a.
        info.relativeVelocity = selfIsA ? velocity : -velocity;
    }

    const auto& components = object->components();
    const size_t count = components.size();  // components added by a callback hear the next one
    // The second test covers a callback that shrinks the list.
    for (size_t i = 0; i < count && i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!c->isActiveAndEnabled()) continue;
        switch (event.kind) {
            case Kind::CollisionEnter:
                c->onCollisionEnter(info);
                break;
            case Kind::CollisionExit:
                c->onCollisionExit(info);
                break;
            case Kind::TriggerEnter:
                c->onTriggerEnter(other);
                break;
            case Kind::TriggerStay:
                c->onTriggerStay(other);
                break;
            case Kind::TriggerExit:
                c->onTriggerExit(other);
                break;
        }
    }
}
