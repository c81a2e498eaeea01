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

uint64_t ContactTracker::keyOf(const Collider& a, const Collider& b) {
    return (static_cast<uint64_t>(a.id()) << 32) | b.id();
}

void ContactTracker::BeginContact(b2Contact* contact) {
    Collider* x = colliderOf(contact->GetFixtureA());
    Collider* y = colliderOf(contact->GetFixtureB());
    if (!x || !y) return;
    const int count = contact->GetManifold()->pointCount;
    b2WorldManifold manifold;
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
    if (&x == &y || x.id() == 0 || y.id() == 0) return;
    const bool flipped = x.id() > y.id();
    Collider& a = flipped ? y : x;
    Collider& b = flipped ? x : y;
    const uint64_t key = keyOf(a, b);
    Pair& pair = pairFor(a, b, key);
    if (!pair.reported) {
        if (pair.touching == 0) {
            pair.points.clear();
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
        Vec2 normal = toVec2(manifold->normal) * sign;
        for (int i = 0; i < pointCount; ++i)
            pair.points.push_back({toVec2(manifold->points[i]), normal, manifold->separations[i]});
    }
    if (!bodyA || !bodyB) return;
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
    if (it->second.touching > 0) --it->second.touching;
    queue(key, it->second);
}

void ContactTracker::queue(uint64_t key, Pair& pair) {
    if (pair.queued) return;
    pair.queued = true;
    queued_.push_back(key);
}

void ContactTracker::erase(uint64_t key) {
    auto it = pairs_.find(key);
    if (it == pairs_.end()) return;
    forgetKey(it->second.a.get(), key);
    forgetKey(it->second.b.get(), key);
    triggers_.erase(key);
    pairs_.erase(it);
}

ContactTracker::Event ContactTracker::makeEvent(Kind kind, const Pair& pair) const {
    Event e{kind, pair.a, pair.b, pair.bodyA, pair.bodyB, {}, {}};
    if (kind == Kind::CollisionEnter) {
        e.points = pair.points;
        e.relativeVelocity = pair.relativeVelocity;
    } else if (kind == Kind::CollisionExit) {
        e.relativeVelocity = bodyVelocity(pair.bodyB.get()) - bodyVelocity(pair.bodyA.get());
    }
    return e;
}

void ContactTracker::deliver() {
    ++deliveries_;
    // What callbacks change from here on is queued afresh for the next delivery.
    std::vector<uint64_t>& keys = processing_;
    keys.swap(queued_);
    std::sort(keys.begin(), keys.end());
    std::vector<Event>& events = events_;
    events.clear();

    for (uint64_t key : keys) {
        auto it = pairs_.find(key);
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
                events.push_back(
                    makeEvent(pair.reportedTrigger ? Kind::TriggerExit : Kind::CollisionExit, pair));
                pair.reported = false;
                triggers_.erase(key);
            }
            if (!pair.reported) {
                pair.reported = true;
                pair.reportedTrigger = trigger;
                pair.enteredAt = deliveries_;
                events.push_back(makeEvent(trigger ? Kind::TriggerEnter : Kind::CollisionEnter, pair));
                if (trigger) triggers_.insert(key);
            }
        } else {
            if (pair.reported)
                events.push_back(
                    makeEvent(pair.reportedTrigger ? Kind::TriggerExit : Kind::CollisionExit, pair));
            erase(key);
        }
    }
    for (uint64_t key : triggers_) {
        auto it = pairs_.find(key);
        if (it != pairs_.end() && it->second.enteredAt != deliveries_ && it->second.touching > 0)
            events.push_back(makeEvent(Kind::TriggerStay, it->second));
    }
    // Callbacks run only now, on a settled list: they may create, destroy, disable and move
    // things; what that changes is delivered next time.
    for (const Event& e : events) dispatch(e);
    events.clear();
    keys.clear();
}

void ContactTracker::colliderDestroyed(Collider& collider) {
    if (collider.pairKeys_.empty()) return;
    std::vector<uint64_t> keys = collider.pairKeys_;
    std::sort(keys.begin(), keys.end());
    std::vector<Event> events;
    for (uint64_t key : keys) {
        auto it = pairs_.find(key);
        if (it == pairs_.end()) continue;
        if (it->second.reported)
            events.push_back(
                makeEvent(it->second.reportedTrigger ? Kind::TriggerExit : Kind::CollisionExit, it->second));
        erase(key);
    }
    collider.pairKeys_.clear();
    for (const Event& e : events) dispatch(e);
}

bool ContactTracker::isTouching(const Collider& a, const Collider& b) const {
    if (&a == &b || a.id() == 0 || b.id() == 0) return false;
    auto it = pairs_.find(a.id() < b.id() ? keyOf(a, b) : keyOf(b, a));
    return it != pairs_.end() && it->second.touching > 0;
}

void ContactTracker::dispatch(const Event& event) {
    Collider* a = event.a.get();
    Collider* b = event.b.get();
    if (!a || !b) return;
    dispatchSide(event, *a, *b, event.bodyA.get(), event.bodyB.get(), true);
    a = event.a.get();
    b = event.b.get();
    if (a && b) dispatchSide(event, *b, *a, event.bodyB.get(), event.bodyA.get(), false);
}

void ContactTracker::dispatchSide(const Event& event, Collider& self, Collider& other, Rigidbody2D* selfBody,
                                  Rigidbody2D* otherBody, bool selfIsA) {
    GameObject* recipients[2] = {&self.gameObject(), nullptr};
    if (selfBody && &selfBody->gameObject() != recipients[0]) recipients[1] = &selfBody->gameObject();

    const bool collision = event.kind == Kind::CollisionEnter || event.kind == Kind::CollisionExit;
    Collision info;
    if (collision) {
        info.collider = &other;
        info.otherCollider = &self;
        info.rigidbody = other.attachedRigidbody() ? other.attachedRigidbody() : otherBody;
        info.otherRigidbody = self.attachedRigidbody() ? self.attachedRigidbody() : selfBody;
        info.gameObject = &other.gameObject();
        info.transform = &other.transform();
        const float toSelf = selfIsA ? -1.0f : 1.0f;  // stored normals point from a to b
        for (const ContactPoint2D& p : event.points)
            info.contacts.push_back({p.point, p.normal * toSelf, p.separation});
        info.relativeVelocity = selfIsA ? event.relativeVelocity : -event.relativeVelocity;
    }

    for (GameObject* object : recipients) {
        if (!object || object->isDestroyMarked() || !object->activeInHierarchy()) continue;
        const auto& components = object->components();
        const size_t count = components.size();  // components added by a callback hear the next one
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
}
