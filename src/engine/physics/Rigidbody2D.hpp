#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Vec2.hpp"

class b2Body;
class b2Joint;
class Collider;
class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// Axes a dynamic body may not move along (flags; combine with |).
enum class RigidbodyConstraints2D : uint32_t {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7,
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
// True when every axis of `flag` is in `set`.
constexpr bool hasConstraint(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) == static_cast<uint32_t>(flag);
}

// Force: a push spread over the next physics step (mass x acceleration). Impulse: an instant
// change of momentum (mass x velocity change).
enum class ForceMode2D { Force, Impulse };

// Discrete: touches are found where bodies stand after each step (a very fast small body may pass
// through a thin wall). Continuous: the body's sweep is checked as well, so it cannot; while any
// body in the world is continuous, Box2D sweeps every dynamic body against static ones, which
// costs several times a plain step in a pile of drops.
enum class CollisionDetectionMode2D { Discrete, Continuous };

// A 2D rigid body: the object (and the colliders of its subtree that have no nearer body) moves
// as one Box2D body. Dynamic bodies fall and are pushed; kinematic bodies move only by velocity
// or by game code setting their transform, and are pushed by nothing; static bodies never move
// by themselves. Game code may move the object's transform at any time; the body follows at the
// next step (or query). Angles are degrees, counter-clockwise; angular velocity degrees/second.
//
// A dynamic body with every axis frozen behaves as an immovable body (it still touches and is
// touched); one with a single frozen axis slides along the other one.
class Rigidbody2D : public Component {
  public:
    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    void setBodyType(RigidbodyType2D type);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }

    // The body's pose once it is in the world, else the transform's.
    Vec2 position() const;
    void setPosition(Vec2 world);  // moves the body and its transform at once
    float rotation() const;
    void setRotation(float degrees);

    // The body's velocity once it is in the world; before that, the one it will start with.
    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);

    float mass() const { return mass_; }
    // Clamped to a small positive mass and the world's limit.
    void setMass(float mass);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    float drag() const { return drag_; }  // linear damping
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    RigidbodyConstraints2D constraints() const { return constraints_; }
    void setConstraints(RigidbodyConstraints2D constraints);
    bool freezeRotation() const {
        return hasConstraint(constraints_, RigidbodyConstraints2D::FreezeRotation);
    }
    void setFreezeRotation(bool freeze);
    CollisionDetectionMode2D collisionDetectionMode() const { return detection_; }
    void setCollisionDetectionMode(CollisionDetectionMode2D mode);

    // A force acts during the next physics step only; an impulse changes the velocity at once.
    void addForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void addTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    // Whether Box2D is simulating the body (a resting body falls asleep until touched or woken).
    bool isAwake() const;
    void wakeUp();
    void sleep();

    // The colliders that move with this body, in the order they attached.
    const std::vector<Collider*>& attachedColliders() const { return colliders_; }
    // The Box2D body, null while the component is disabled.
    b2Body* body() const { return body_; }
    // False while disabled or while the body is being torn down.
    bool hasBody() const { return body_ != nullptr && !tearingDown_; }
    // A number unique within the world, given when the body is first created (0 before).
    uint32_t id() const { return id_; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    friend class Collider;
    friend class PhysicsWorld;

    PhysicsWorld& world() const;
    void createBody();
    void destroyBody();
    void adoptColliders();
    void addCollider(Collider& c) { colliders_.push_back(&c); }
    void removeCollider(Collider& c);
    void refreshMass();
    void applyTypeAndConstraints();
    void rebuildJoint();
    void destroyJoint();
    void zeroFrozenVelocity();
    bool allFrozen() const { return hasConstraint(constraints_, RigidbodyConstraints2D::FreezeAll); }
    bool movesFreely() const;  // dynamic and not held in place by FreezeAll
    // Before a step: follow a transform moved by game code. After: write the pose back.
    void syncFromTransform();
    void writeToTransform();
    void notePose();

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    Vec2 velocity_{};
    float angularVelocity_ = 0.0f;
    float mass_ = 1.0f;
    float gravityScale_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
    CollisionDetectionMode2D detection_ = CollisionDetectionMode2D::Discrete;

    uint32_t id_ = 0;
    b2Body* body_ = nullptr;
    b2Joint* joint_ = nullptr;
    bool tearingDown_ = false;
    std::vector<Collider*> colliders_;
    size_t worldIndex_ = 0;
    // The transform as physics last left it, to tell game code's moves from our own.
    unsigned syncedVersion_ = 0;
    unsigned writtenVersion_ = 0;  // the version our own last write-back left
    Vec2 writtenPosition_{};
    float writtenRotation_ = 0.0f;
    float bodyX_ = 0.0f, bodyY_ = 0.0f, bodyAngle_ = 0.0f;  // Box2D pose at the last write
};
