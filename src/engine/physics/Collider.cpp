/*
 * Keeps the Box2D fixtures of a collider in step with its object. attach() joins the body of a
 * Rigidbody2D on the object or above it, or makes a static body, then works out the object's frame
 * inside that body and turns the shapes from buildShapes() into fixtures. While detached, body_ is
 * null and changed settings are only stored for the next attach(). sync() compares the remembered
 * parent, layer and transform version with the present ones and refilters, moves, rebuilds or
 * reattaches as needed.
 */
#include "engine/physics/Collider.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>

#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "engine/physics/ContactTracker.hpp"
#include "engine/physics/KinematicContactPass.hpp"
#include "engine/physics/PhysicsMath.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"

using physics_math::kDegToRad;
using physics_math::toB2;
using physics_math::toB2Angle;
using physics_math::toB2Position;
using physics_math::toVec2;

namespace {
// The pointer leads into s, so it is good only while s lives; CreateFixture() clones the shape,
// which is why the callers' local vectors may go afterwards.
const b2Shape* shapeOf(const ColliderShape& s) {
    return std::visit([](const auto& shape) -> const b2Shape* { return &shape; }, s);
}

// Tells circles from polygons only, so another shape type in ColliderShape would need a case here.
bool sameKind(const ColliderShape& s, const b2Fixture* f) {
    return (std::holds_alternative<b2CircleShape>(s) ? b2Shape::e_circle : b2Shape::e_polygon) ==
           f->GetType();
}

// The frame of `t` inside the body on `body`, composed from local transforms. Null parent before
// reaching the body: `t` is no longer under it.
bool frameBelow(const Transform& t, const Transform& body, ColliderFrame& out) {
    const Transform* parent = t.parent();
    if (!parent) return false;
    // Box2D bodies have no scale, so the body's world scale is the starting point: a body at scale
    // 2 with a child at 0.5 gives the child's shapes scale 1.
    ColliderFrame up{{}, 0.0f, body.lossyScale()};
    if (parent != &body && !frameBelow(*parent, body, up)) return false;
    const Vec2 ls = t.localScale();
    out.origin = up.apply(t.localPosition());
    out.rotation = up.rotation + t.localRotation();
    out.scale = {up.scale.x * ls.x, up.scale.y * ls.y};
    return true;
}
}  // namespace

Collider::~Collider() = default;

PhysicsWorld& Collider::world() const {
    return scene().engine().physics();
}

// ---- lifecycle -----------------------------------------------------------------------------

void Collider::onEnable() {
    attach();
}

void Collider::onDisable() {
    detach(false);
}

void Collider::onDestroy() {
    detach(false);
    world().contacts().colliderDestroyed(*this);
}

// Searches from this object upwards. A Rigidbody2D that is enabled but has no body yet sets wait,
// so the collider does not settle on a farther body or make its own; one without a body that is
// disabled or being torn down is passed over.
Rigidbody2D* Collider::findBody(bool& wait) const {
    wait = false;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        Rigidbody2D* rb = t->gameObject().getComponent<Rigidbody2D>();
        if (!rb) continue;
        if (rb->hasBody()) return rb;
        if (rb->isActiveAndEnabled() && !rb->tearingDown_) {
            wait = true;
            return nullptr;
        }
    }
    return nullptr;
}

void Collider::attach() {
    if (body_ || !isActiveAndEnabled()) return;
    bool wait = false;
    Rigidbody2D* rb = findBody(wait);
    if (wait) return;  // the body being woken adopts us
    PhysicsWorld& w = world();
    if (id_ == 0) id_ = w.nextId();
    filterLayer_ = gameObject().layer();
    parentAtAttach_ = transform().parent();
    syncedVersion_ = transform().version();
    if (rb) {
        rigidbody_ = rb;
        body_ = rb->body();
        ownsBody_ = false;
        rb->addCollider(*this);
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        ownBodyPosition_ = transform().position();
        ownBodyRotation_ = transform().rotation();
        def.position = toB2Position(ownBodyPosition_);
        def.angle = toB2Angle(ownBodyRotation_);
        body_ = w.createBody(def);
        ownsBody_ = true;
    }
    // Has to follow the choice of body, since it reads rigidbody_ and ownsBody_; buildShapes()
    // then needs the frame.
    computeFrame();
    std::vector<ColliderShape> shapes;
    buildShapes(frame_, shapes);
    createFixtures(shapes);
    if (rigidbody_) rigidbody_->refreshMass();
    w.registerCollider(*this);
    // Box2D ignores a request to wake a static body, so what lies around it is woken instead.
    if (body_->GetType() == b2_staticBody)
        w.wakeAround(body_);
    else
        body_->SetAwake(true);
}

// With bodyGoing set, the Rigidbody2D's collider list and mass are left alone. A second call does
// nothing, as body_ is null by then.
void Collider::detach(bool bodyGoing) {
    if (!body_) return;
    PhysicsWorld& w = world();
    destroyFixtures();
    w.unregisterCollider(*this);
    if (ownsBody_) {
        w.destroyBody(body_);
    } else if (rigidbody_ && !bodyGoing) {
        rigidbody_->removeCollider(*this);
        rigidbody_->refreshMass();
    }
    body_ = nullptr;
    rigidbody_ = nullptr;
    ownsBody_ = false;
}

void Collider::reattach() {
    detach(false);
    attach();
}

// On the body's own object, or with a static body of its own, only the scale is left over, because
// the body carries position and rotation. False means the object is no longer below its
// Rigidbody2D, and frame_ is then unchanged.
bool Collider::computeFrame() {
    const Transform& t = transform();
    if (ownsBody_ || !rigidbody_ || &t == &rigidbody_->transform()) {
        frame_ = {{}, 0.0f, t.lossyScale()};
        return true;
    }
    return frameBelow(t, rigidbody_->transform(), frame_);
}

// ---- shapes ----------------------------------------------------------------------------------

void Collider::createFixtures(const std::vector<ColliderShape>& shapes) {
    for (const ColliderShape& s : shapes) {
        b2FixtureDef def;
        def.shape = shapeOf(s);
        // Triggers add no mass: a body's mass is spread over its solid shapes.
        def.density = trigger_ ? 0.0f : 1.0f;
        def.friction = friction_;
        def.restitution = bounciness_;
        def.isSensor = trigger_;
        def.userData.pointer = reinterpret_cast<uintptr_t>(this);
        fixtures_.push_back(body_->CreateFixture(&def));
    }
}

void Collider::destroyFixtures() {
    PhysicsWorld& w = world();
    w.kinematicPass().forget(*this, w.contacts());
    // Box2D ends the touches of each fixture as it goes (and wakes what rested on it).
    for (b2Fixture* f : fixtures_) body_->DestroyFixture(f);
    fixtures_.clear();
}

// Needs a body and an up-to-date frame_. A capsule shortened into a circle goes from three pieces
// to one, so its fixtures are replaced and their touches end, while a mere change of radius is
// made in place.
void Collider::rebuildShapes() {
    std::vector<ColliderShape> shapes;
    buildShapes(frame_, shapes);
    bool inPlace = shapes.size() == fixtures_.size();
    for (size_t i = 0; inPlace && i < shapes.size(); ++i) inPlace = sameKind(shapes[i], fixtures_[i]);
    if (inPlace) {
        // Same pieces, new sizes: change them where they are, so touches carry on untold.
        for (size_t i = 0; i < shapes.size(); ++i) {
            if (auto* circle = std::get_if<b2CircleShape>(&shapes[i]))
                *static_cast<b2CircleShape*>(fixtures_[i]->GetShape()) = *circle;
            else
                *static_cast<b2PolygonShape*>(fixtures_[i]->GetShape()) = std::get<b2PolygonShape>(shapes[i]);
        }
        body_->SetTransform(body_->GetPosition(), body_->GetAngle());  // refreshes the broad-phase boxes
    } else {
        destroyFixtures();
        createFixtures(shapes);
    }
    if (rigidbody_) rigidbody_->refreshMass();
    if (body_->GetType() == b2_staticBody)
        world().wakeAround(body_);
    else
        body_->SetAwake(true);
}

void Collider::shapeChanged() {
    if (body_) rebuildShapes();
}

void Collider::applyFilter() {
    for (b2Fixture* f : fixtures_) f->Refilter();
}

void Collider::sync() {
    if (!body_) return;
    if (transform().parent() != parentAtAttach_) {
        reattach();
        return;
    }
    const int layer = gameObject().layer();
    // Tested before the version check, whose early return would otherwise skip a change of layer.
    if (layer != filterLayer_) {
        filterLayer_ = layer;
        applyFilter();
    }
    const unsigned version = transform().version();
    if (version == syncedVersion_) return;
    syncedVersion_ = version;
    // On the body's own object, a version last set by the body writing its pose back means only
    // the pose moved: the shapes, held in the body's frame, stay as they are.
    if (rigidbody_ && version == rigidbody_->writtenVersion_ && &rigidbody_->transform() == &transform())
        return;
    if (ownsBody_) {
        const Vec2 p = transform().position();
        const float r = transform().rotation();
        if (p != ownBodyPosition_ || r != ownBodyRotation_) {
            ownBodyPosition_ = p;
            ownBodyRotation_ = r;
            // Called on both sides of the move: first for whatever rests at the old place, then
            // for whatever lies at the new one.
            world().wakeAround(body_);
            body_->SetTransform(toB2Position(p), toB2Angle(r));
            world().wakeAround(body_);
        }
    }
    const ColliderFrame before = frame_;
    if (!computeFrame()) {
        reattach();  // moved out from under its body
        return;
    }
    // A collider with its own static body that merely moved keeps the same frame, so its shapes
    // are not rebuilt.
    if (!(frame_ == before)) rebuildShapes();
}

// ---- settings and queries --------------------------------------------------------------------

void Collider::setTrigger(bool trigger) {
    if (trigger_ == trigger) return;
    trigger_ = trigger;
    if (!body_) return;
    // rebuildShapes() would find the same kinds and edit them in place, leaving density and sensor
    // flag as they were, so the fixtures are made anew.
    std::vector<ColliderShape> shapes;
    buildShapes(frame_, shapes);
    destroyFixtures();
    createFixtures(shapes);
    if (rigidbody_) rigidbody_->refreshMass();
}

void Collider::setOffset(Vec2 offset) {
    offset_ = offset;
    shapeChanged();
}

void Collider::setFriction(float friction) {
    friction_ = friction;
    if (!body_) return;
    for (b2Fixture* f : fixtures_) f->SetFriction(friction);
    // Box2D stores the mixed friction in each contact, so existing ones keep the old value until
    // reset.
    for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next) e->contact->ResetFriction();
}

void Collider::setBounciness(float bounciness) {
    bounciness_ = bounciness;
    if (!body_) return;
    for (b2Fixture* f : fixtures_) f->SetRestitution(bounciness);
    for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next) e->contact->ResetRestitution();
}

Bounds2D Collider::bounds() const {
    if (body_) world().syncTransforms();
    // body_ is tested again because syncing may reattach the collider and leave it waiting without
    // a body. With no fixtures the result is a zero-size box at the object's position.
    if (!body_ || fixtures_.empty()) {
        const Vec2 p = transform().position();
        return {p, p};
    }
    b2AABB box = fixtures_.front()->GetAABB(0);
    for (const b2Fixture* f : fixtures_)
        for (int c = 0; c < f->GetShape()->GetChildCount(); ++c) box.Combine(f->GetAABB(c));
    return {toVec2(box.lowerBound), toVec2(box.upperBound)};
}

bool Collider::overlapPoint(Vec2 worldPoint) const {
    if (!body_) return false;
    world().syncTransforms();
    for (const b2Fixture* f : fixtures_)
        if (f->TestPoint(toB2(worldPoint))) return true;
    return false;
}

bool Collider::isTouching(const Collider& other) const {
    return world().contacts().isTouching(*this, other);
}
