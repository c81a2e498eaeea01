#include "engine/physics/PhysicsWorld.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_world.h>

#include <algorithm>

#include "engine/physics/Collider.hpp"
#include "engine/physics/ContactTracker.hpp"
#include "engine/physics/KinematicContactPass.hpp"
#include "engine/physics/LayerContactFilter.hpp"
#include "engine/physics/PhysicsMath.hpp"
#include "engine/physics/Rigidbody2D.hpp"

PhysicsWorld::PhysicsWorld()
    : filter_(std::make_unique<LayerContactFilter>(layers_)),
      tracker_(std::make_unique<ContactTracker>()),
      kinematic_(std::make_unique<KinematicContactPass>(*filter_)) {
    makeWorld();
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::makeWorld() {
    world_ = std::make_unique<b2World>(physics_math::toB2(gravity_));
    world_->SetContactListener(tracker_.get());
    world_->SetContactFilter(filter_.get());
    b2BodyDef def;
    def.type = b2_staticBody;
    ground_ = world_->CreateBody(&def);
    worldUsed_ = false;
}

void PhysicsWorld::setLayers(const LayerTable& layers) {
    layers_ = layers;
    for (Collider* c : colliders_)
        if (c) c->applyFilter();
}

void PhysicsWorld::setGravity(Vec2 gravity) {
    gravity_ = gravity;
    world_->SetGravity(physics_math::toB2(gravity));
}

// ---- the step --------------------------------------------------------------------------------

void PhysicsWorld::step(Scene&, float dt) {
    ++steps_;
    syncTransforms();
    // Box2D's continuous pass sweeps every dynamic body against static ones, and costs several
    // times the step in a pile of drops. Bodies are discrete unless they ask to be continuous;
    // the pass runs only while one of them does.
    bool continuous = false;
    for (Rigidbody2D* rb : bodies_)
        if (rb && rb->collisionDetectionMode() == CollisionDetectionMode2D::Continuous) {
            continuous = true;
            break;
        }
    world_->SetContinuousPhysics(continuous);
    world_->Step(dt, velocityIterations_, positionIterations_);
    kinematic_->run(*world_, bodies_, *tracker_);
    for (size_t i = 0; i < bodies_.size(); ++i)
        if (Rigidbody2D* rb = bodies_[i]) rb->writeToTransform();
}

void PhysicsWorld::deliverEvents(Scene&) {
    tracker_->deliver();
}

void PhysicsWorld::syncTransforms() {
    compactRegistries();
    // Bodies first: a collider's frame is taken relative to its body where it now stands.
    for (size_t i = 0; i < bodies_.size(); ++i)
        if (Rigidbody2D* rb = bodies_[i]) rb->syncFromTransform();
    // Index loop: re-attaching a collider appends it (it is then already in sync).
    for (size_t i = 0; i < colliders_.size(); ++i)
        if (Collider* c = colliders_[i]) c->sync();
}

// ---- bodies and registries -------------------------------------------------------------------

b2Body* PhysicsWorld::createBody(const b2BodyDef& def) {
    // A world emptied by a scene change starts over, so that a scene built again behaves exactly
    // as it did the first time (Box2D's internal order depends on the world's history).
    if (userBodies_ == 0 && worldUsed_) makeWorld();
    worldUsed_ = true;
    ++userBodies_;
    return world_->CreateBody(&def);
}

void PhysicsWorld::destroyBody(b2Body* body) {
    world_->DestroyBody(body);
    --userBodies_;
}

b2Joint* PhysicsWorld::createJoint(const b2JointDef& def) {
    return world_->CreateJoint(&def);
}

void PhysicsWorld::destroyJoint(b2Joint* joint) {
    world_->DestroyJoint(joint);
}

void PhysicsWorld::wakeAround(b2Body* body) {
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) e->other->SetAwake(true);
    struct Waker : b2QueryCallback {
        const b2Body* self;
        bool ReportFixture(b2Fixture* f) override {
            if (f->GetBody() != self && f->GetBody()->GetType() == b2_dynamicBody)
                f->GetBody()->SetAwake(true);
            return true;
        }
    } waker;
    waker.self = body;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        for (int c = 0; c < f->GetShape()->GetChildCount(); ++c) world_->QueryAABB(&waker, f->GetAABB(c));
}

void PhysicsWorld::registerBody(Rigidbody2D& body) {
    body.worldIndex_ = bodies_.size();
    bodies_.push_back(&body);
}

void PhysicsWorld::unregisterBody(Rigidbody2D& body) {
    if (body.worldIndex_ < bodies_.size() && bodies_[body.worldIndex_] == &body) {
        bodies_[body.worldIndex_] = nullptr;
        registriesDirty_ = true;
    }
}

void PhysicsWorld::registerCollider(Collider& collider) {
    collider.worldIndex_ = colliders_.size();
    colliders_.push_back(&collider);
}

void PhysicsWorld::unregisterCollider(Collider& collider) {
    if (collider.worldIndex_ < colliders_.size() && colliders_[collider.worldIndex_] == &collider) {
        colliders_[collider.worldIndex_] = nullptr;
        registriesDirty_ = true;
    }
}

void PhysicsWorld::compactRegistries() {
    if (!registriesDirty_) return;
    registriesDirty_ = false;
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), nullptr), bodies_.end());
    for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->worldIndex_ = i;
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), nullptr), colliders_.end());
    for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->worldIndex_ = i;
}

std::vector<Rigidbody2D*> PhysicsWorld::rigidbodies() const {
    std::vector<Rigidbody2D*> out;
    for (Rigidbody2D* rb : bodies_)
        if (rb) out.push_back(rb);
    return out;
}

std::vector<Collider*> PhysicsWorld::colliders() const {
    std::vector<Collider*> out;
    for (Collider* c : colliders_)
        if (c) out.push_back(c);
    return out;
}
