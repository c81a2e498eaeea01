/*
 * Ties a component to one Box2D body that exists while the component is enabled. Settings live in
 * fields, which feed a new body and are passed on to a live one. A dynamic body with all axes
 * frozen becomes a Box2D kinematic body, while frozen position axes alone are held by a joint to
 * the ground body. Changes of type or constraints therefore redo mass, joint and velocity
 * together. Poses flow both ways: a moved transform is pushed into Box2D, a moved body is written
 * back, and remembered poses and versions keep the two from being confused.
 */
#include "engine/physics/Rigidbody2D.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_wheel_joint.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <functional>

#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsMath.hpp"
#include "engine/physics/PhysicsWorld.hpp"

using physics_math::kDegToRad;
using physics_math::kMaxMotion;
using physics_math::kRadToDeg;
using physics_math::toB2;
using physics_math::toB2Angle;
using physics_math::toB2Motion;
using physics_math::toB2Position;
using physics_math::toVec2;
using physics_math::within;

namespace {
// Active all the way up: a parent being switched off is told to its children after the parent's
// own components, so activeInHierarchy may still read true below it.
bool activeUpTheTree(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (!t->gameObject().activeSelf()) return false;
    return true;
}
}  // namespace

Rigidbody2D::~Rigidbody2D() = default;

PhysicsWorld& Rigidbody2D::world() const {
    return scene().engine().physics();
}

// ---- lifecycle -----------------------------------------------------------------------------

void Rigidbody2D::onEnable() {
    createBody();
}

void Rigidbody2D::onDisable() {
    destroyBody();
}

// Harmless after onDisable, because destroyBody returns when there is no body left.
void Rigidbody2D::onDestroy() {
    destroyBody();
}

void Rigidbody2D::createBody() {
    if (body_) return;
    PhysicsWorld& w = world();
    // Handed out once, so the id survives disabling and enabling again.
    if (id_ == 0) id_ = w.nextId();
    const bool frozen = type_ == RigidbodyType2D::Dynamic && allFrozen();
    b2BodyDef def;
    def.type = type_ == RigidbodyType2D::Static                ? b2_staticBody
               : type_ == RigidbodyType2D::Kinematic || frozen ? b2_kinematicBody
                                                               : b2_dynamicBody;
    def.position = toB2Position(transform().position());
    def.angle = toB2Angle(transform().rotation());
    // Static and fully frozen bodies start at rest; the stored velocity is not given to them.
    if (!frozen && type_ != RigidbodyType2D::Static) {
        def.linearVelocity = toB2Motion(velocity_);
        def.angularVelocity = within(angularVelocity_, kMaxMotion) * kDegToRad;
    }
    def.linearDamping = drag_;
    def.angularDamping = angularDrag_;
    def.gravityScale = gravityScale_;
    def.fixedRotation = freezeRotation();
    def.bullet = detection_ == CollisionDetectionMode2D::Continuous;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = w.createBody(def);
    tearingDown_ = false;
    w.registerBody(*this);
    // Records the starting pose, so the next sync doesn't mistake it for a move by game code.
    notePose();
    // Colliders come before the mass, which is worked out from their shapes. The velocity is
    // cleaned last, since the definition above took it without regard to single frozen axes.
    adoptColliders();
    refreshMass();
    rebuildJoint();
    zeroFrozenVelocity();
}

void Rigidbody2D::destroyBody() {
    if (!body_) return;
    PhysicsWorld& w = world();
    // Keep the motion for a later enable.
    velocity_ = toVec2(body_->GetLinearVelocity());
    angularVelocity_ = body_->GetAngularVelocity() * kRadToDeg;
    // Makes hasBody() false while body_ is still set, so code that runs during the detaching
    // doesn't take this body for a usable one.
    tearingDown_ = true;
    std::vector<Collider*> orphans;
    // The list is emptied before the loop, so a removeCollider() call made meanwhile can't disturb
    // the iteration.
    orphans.swap(colliders_);
    for (Collider* c : orphans) c->detach(true);
    // Must come before the body goes: Box2D destroys a body's joints along with it, which would
    // leave joint_ dangling.
    destroyJoint();
    w.unregisterBody(*this);
    w.destroyBody(body_);
    body_ = nullptr;
    tearingDown_ = false;
    // Colliders that stay in play fall back to a body further up, or become static. When the
    // object itself is going, so is everything under it.
    if (gameObject().isDestroyMarked()) return;
    // Runs once body_ is null, so this component no longer counts as having a body when a new home
    // is sought.
    for (Collider* c : orphans)
        if (c->isActiveAndEnabled() && activeUpTheTree(c->gameObject())) c->attach();
}

void Rigidbody2D::adoptColliders() {
    // Every enabled collider of the subtree that has no nearer body comes to this one.
    std::function<void(GameObject&, bool)> visit = [&](GameObject& o, bool root) {
        // The walk skips a child's whole subtree if that child has its own body. The
        // isActiveAndEnabled() test also covers a body that is enabled but not yet created. The
        // root is exempt, as its body is this one.
        if (!root)
            if (auto* rb = o.getComponent<Rigidbody2D>();
                rb && rb != this && (rb->hasBody() || rb->isActiveAndEnabled()))
                return;
        for (Collider* c : o.getComponents<Collider>()) {
            if (!c->isActiveAndEnabled() || c->rigidbody_ == this) continue;
            // It may be attached to a body further up or stand as a static collider, and has to
            // leave that before joining this one.
            if (c->isAttached()) c->detach(false);
            c->attach();
        }
        for (Transform* child : o.transform().children()) visit(child->gameObject(), false);
    };
    visit(gameObject(), true);
}

void Rigidbody2D::removeCollider(Collider& c) {
    // Keeps the remaining colliders in the order they attached, and does nothing if the collider
    // isn't listed.
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &c), colliders_.end());
}

// ---- settings --------------------------------------------------------------------------------

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
    if (type_ == type) return;
    type_ = type;
    applyTypeAndConstraints();
}

void Rigidbody2D::setConstraints(RigidbodyConstraints2D constraints) {
    if (constraints_ == constraints) return;
    constraints_ = constraints;
    applyTypeAndConstraints();
}

void Rigidbody2D::setFreezeRotation(bool freeze) {
    uint32_t bits = static_cast<uint32_t>(constraints_);
    const uint32_t rot = static_cast<uint32_t>(RigidbodyConstraints2D::FreezeRotation);
    // Other bits are kept: FreezePosition (3) with rotation added is 3 | 4 = 7, which is FreezeAll
    // and turns a dynamic body into a Box2D kinematic one. Clearing it gives 3 again.
    setConstraints(static_cast<RigidbodyConstraints2D>(freeze ? bits | rot : bits & ~rot));
}

bool Rigidbody2D::movesFreely() const {
    return type_ == RigidbodyType2D::Dynamic && !allFrozen();
}

void Rigidbody2D::applyTypeAndConstraints() {
    // Without a body the fields are enough, as createBody reads them.
    if (!body_) return;
    const b2BodyType wanted = type_ == RigidbodyType2D::Static                     ? b2_staticBody
                              : type_ == RigidbodyType2D::Kinematic || allFrozen() ? b2_kinematicBody
                                                                                   : b2_dynamicBody;
    if (body_->GetType() != wanted) {
        destroyJoint();
        body_->SetType(wanted);
    }
    body_->SetFixedRotation(freezeRotation());
    if (type_ == RigidbodyType2D::Dynamic && allFrozen()) {
        // Held in place: it keeps touching and being touched, but nothing moves it.
        body_->SetLinearVelocity(b2Vec2_zero);
        body_->SetAngularVelocity(0.0f);
    }
    // Changing the type or the fixed rotation makes Box2D recompute the mass from the shapes, so
    // the body's own mass has to be put back afterwards.
    refreshMass();
    rebuildJoint();
    zeroFrozenVelocity();
    // A sleeping body would otherwise not respond to the change until something else woke it.
    body_->SetAwake(wanted != b2_staticBody);
}

void Rigidbody2D::zeroFrozenVelocity() {
    if (!body_ || !movesFreely()) return;
    // Drops motion left from before the axis was frozen, so the joint has nothing to brake. With X
    // frozen, (3, -2) becomes (0, -2).
    b2Vec2 v = body_->GetLinearVelocity();
    if (hasConstraint(constraints_, RigidbodyConstraints2D::FreezePositionX)) v.x = 0.0f;
    if (hasConstraint(constraints_, RigidbodyConstraints2D::FreezePositionY)) v.y = 0.0f;
    body_->SetLinearVelocity(v);
    if (freezeRotation()) body_->SetAngularVelocity(0.0f);
}

void Rigidbody2D::destroyJoint() {
    if (!joint_) return;
    world().destroyJoint(joint_);
    joint_ = nullptr;
}

void Rigidbody2D::rebuildJoint() {
    destroyJoint();
    if (!body_ || !movesFreely()) return;
    const bool fx = hasConstraint(constraints_, RigidbodyConstraints2D::FreezePositionX);
    const bool fy = hasConstraint(constraints_, RigidbodyConstraints2D::FreezePositionY);
    if (!fx && !fy) return;
    PhysicsWorld& w = world();
    // A frozen axis is a joint to the world's anchor: the body keeps its full mass against
    // whatever pushes it along that axis, and stays free along the other.
    if (fx && fy) {
        // Pins the body at its present position but lets it turn; a frozen rotation is handled by
        // the fixed-rotation flag instead.
        b2RevoluteJointDef def;
        def.Initialize(w.groundBody(), body_, body_->GetPosition());
        joint_ = w.createJoint(def);
    } else {
        // The wheel joint's axis is the direction that stays free, so freezing X passes (0, 1).
        // Stiffness and damping are zeroed so that no spring acts along it.
        b2WheelJointDef def;
        def.Initialize(w.groundBody(), body_, body_->GetPosition(),
                       fx ? b2Vec2(0.0f, 1.0f) : b2Vec2(1.0f, 0.0f));
        def.stiffness = 0.0f;
        def.damping = 0.0f;
        joint_ = w.createJoint(def);
    }
}

void Rigidbody2D::refreshMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // Shapes decide the centre of mass and how the mass spreads; the body's mass is its own.
    body_->ResetMassData();
    b2MassData data;
    body_->GetMassData(&data);
    if (mass_ <= 0.0f) return;
    if (data.mass <= 0.0f) {
        // No solid shape (only triggers, or every collider switched off): Box2D would leave the
        // body massless, and a massless body neither falls nor is pushed. It keeps its own mass
        // at its origin, with the inertia of a disc of half a unit.
        data.mass = mass_;
        data.center = b2Vec2_zero;
        // Half of mass times radius squared with radius 0.5: a mass of 2 gives 0.25.
        data.I = 0.125f * mass_;
        body_->SetMassData(&data);
        return;
    }
    // Inertia grows in proportion to mass for the same shape. If the shapes add up to 4 and the
    // mass is set to 2, k is 0.5 and the inertia halves, while the centre stays put.
    const float k = mass_ / data.mass;
    data.mass = mass_;
    data.I *= k;
    body_->SetMassData(&data);
}

void Rigidbody2D::setMass(float mass) {
    // The lower bound keeps the mass above zero, which refreshMass relies on to replace the mass
    // of the shapes.
    mass_ = std::clamp(within(mass, kMaxMotion), 0.0001f, kMaxMotion);
    refreshMass();
}

void Rigidbody2D::setGravityScale(float scale) {
    gravityScale_ = within(scale, kMaxMotion);
    if (body_) {
        body_->SetGravityScale(gravityScale_);
        // A sleeping body isn't moved by gravity, so it must wake to feel the new scale.
        body_->SetAwake(body_->GetType() != b2_staticBody);
    }
}

void Rigidbody2D::setDrag(float drag) {
    drag_ = std::max(0.0f, within(drag, kMaxMotion));  // Box2D refuses a negative damping
    if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::setAngularDrag(float drag) {
    angularDrag_ = std::max(0.0f, within(drag, kMaxMotion));
    if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::setCollisionDetectionMode(CollisionDetectionMode2D mode) {
    detection_ = mode;
    if (body_) body_->SetBullet(mode == CollisionDetectionMode2D::Continuous);
}

// ---- motion ----------------------------------------------------------------------------------

Vec2 Rigidbody2D::position() const {
    // The Box2D pose answers while there is a body, so a move made directly on the transform shows
    // up here after the next sync.
    return body_ ? toVec2(body_->GetPosition()) : transform().position();
}

float Rigidbody2D::rotation() const {
    return body_ ? body_->GetAngle() * kRadToDeg : transform().rotation();
}

void Rigidbody2D::setPosition(Vec2 world) {
    // Goes through the transform, so the sync sees a new version and moves the body at once.
    // Without a body just the transform changes.
    transform().setPosition(world);
    syncFromTransform();
}

void Rigidbody2D::setRotation(float degrees) {
    transform().setRotation(degrees);
    syncFromTransform();
}

Vec2 Rigidbody2D::velocity() const {
    return body_ ? toVec2(body_->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::setVelocity(Vec2 v) {
    // Stored first, because without a body this is the velocity createBody will start from.
    velocity_ = v;
    if (!body_ || type_ == RigidbodyType2D::Static || (type_ == RigidbodyType2D::Dynamic && allFrozen()))
        return;
    // Axis constraints bind dynamic bodies; a kinematic one keeps both components.
    if (type_ == RigidbodyType2D::Dynamic) {
        if (hasConstraint(constraints_, RigidbodyConstraints2D::FreezePositionX)) v.x = 0.0f;
        if (hasConstraint(constraints_, RigidbodyConstraints2D::FreezePositionY)) v.y = 0.0f;
    }
    body_->SetLinearVelocity(toB2Motion(v));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    // FreezeAll is covered as well, since its value 7 contains the rotation bit 4.
    if (!body_ || type_ == RigidbodyType2D::Static || (type_ == RigidbodyType2D::Dynamic && freezeRotation()))
        return;
    body_->SetAngularVelocity(within(degreesPerSecond, kMaxMotion) * kDegToRad);
}

void Rigidbody2D::addForce(Vec2 force, ForceMode2D mode) {
    // Asks Box2D for the type, so a fully frozen dynamic body counts as kinematic and ignores
    // forces. The true passed below wakes a sleeping body.
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter(toB2Motion(force), true);
    else
        body_->ApplyForceToCenter(toB2Motion(force), true);
}

void Rigidbody2D::addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
    // Unlike addForce, a push off the centre of mass also makes the body spin.
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulse(toB2Motion(force), toB2Position(worldPoint), true);
    else
        body_->ApplyForce(toB2Motion(force), toB2Position(worldPoint), true);
}

void Rigidbody2D::addTorque(float torque, ForceMode2D mode) {
    // Torque is given in degree-based units and converted like angular velocity, so 180 reaches
    // Box2D as about 3.14.
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyAngularImpulse(within(torque, kMaxMotion) * kDegToRad, true);
    else
        body_->ApplyTorque(within(torque, kMaxMotion) * kDegToRad, true);
}

bool Rigidbody2D::isAwake() const {
    return body_ && body_->IsAwake();
}

void Rigidbody2D::wakeUp() {
    if (body_) body_->SetAwake(true);
}

void Rigidbody2D::sleep() {
    if (body_) body_->SetAwake(false);
}

// ---- transform sync --------------------------------------------------------------------------

void Rigidbody2D::notePose() {
    // Needs a live body. The pose is read back from the transform, so later exact comparisons use
    // what the transform itself reports.
    writtenPosition_ = transform().position();
    writtenRotation_ = transform().rotation();
    syncedVersion_ = transform().version();
    const b2Vec2& p = body_->GetPosition();
    bodyX_ = p.x;
    bodyY_ = p.y;
    bodyAngle_ = body_->GetAngle();
}

void Rigidbody2D::syncFromTransform() {
    if (!body_) return;
    // Two tests, cheap one first: an unchanged version ends it, then an unchanged pose does.
    const unsigned version = transform().version();
    if (version == syncedVersion_) return;
    // Stored before the pose test, so a change of scale alone isn't examined again at the next
    // sync.
    syncedVersion_ = version;
    const Vec2 p = transform().position();
    const float r = transform().rotation();
    if (p == writtenPosition_ && r == writtenRotation_) return;  // only scale or a parent's non-move
    // Game code moved the object: the body jumps there, keeping its velocity.
    const bool isStatic = body_->GetType() == b2_staticBody;
    // Done before and after the jump: bodies resting on the old place lose their support, and
    // those at the new place may now overlap it.
    if (isStatic) world().wakeAround(body_);
    body_->SetTransform(toB2Position(p), toB2Angle(r));
    if (isStatic)
        world().wakeAround(body_);
    else
        body_->SetAwake(true);
    notePose();
    // The joint is anchored at the old position and would drag the body back there.
    if (joint_) rebuildJoint();
}

void Rigidbody2D::writeToTransform() {
    if (!body_ || body_->GetType() == b2_staticBody) return;
    const b2Vec2& p = body_->GetPosition();
    const float a = body_->GetAngle();
    // Exact comparison is intended: a body that hasn't moved leaves the transform and its version
    // untouched.
    if (p.x == bodyX_ && p.y == bodyY_ && a == bodyAngle_) return;
    bodyX_ = p.x;
    bodyY_ = p.y;
    bodyAngle_ = a;
    Transform& t = transform();
    t.setPosition(toVec2(p));
    t.setRotation(a * kRadToDeg);
    // Read back rather than copied, since setting a world pose under a parent may round it;
    // syncFromTransform compares for exact equality.
    writtenPosition_ = t.position();
    writtenRotation_ = t.rotation();
    // Taken after both setters, so the next sync doesn't see our own write as a move by game code.
    syncedVersion_ = writtenVersion_ = t.version();
}
