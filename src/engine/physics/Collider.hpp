#pragma once

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <cstdint>
#include <variant>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Vec2.hpp"
#include "engine/physics/Bounds2D.hpp"
#include "engine/physics/ColliderFrame.hpp"

class b2Body;
class b2Fixture;
class PhysicsWorld;
class Rigidbody2D;

// One convex piece of a collider, in the frame of the body that carries it.
using ColliderShape = std::variant<b2CircleShape, b2PolygonShape>;

// Base of the 2D colliders. A collider belongs to the nearest enabled Rigidbody2D on its object
// or up its tree; with none it is static (it gets a static Box2D body of its own, placed at its
// object). Its shapes take the scale of its object and, for a collider on a child object, the
// child's place relative to the body; they are rebuilt when either changes.
//
// A trigger collider is passed through; it reports onTriggerEnter/Stay/Exit instead of
// onCollisionEnter/Exit. Both go to the components of the collider's object and, when the body
// sits on another object up the tree, to that object's components too.
//
// The object's layer chooses which other layers the collider meets (core/PhysicsLayers).
class Collider : public Component {
  public:
    ~Collider() override;

    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger);
    // Shift of the shape in the object's own coordinates (scaled with the object).
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);
    float friction() const { return friction_; }
    void setFriction(float friction);
    float bounciness() const { return bounciness_; }
    void setBounciness(float bounciness);

    // The body that carries the collider, null for a static collider.
    Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
    // True while the collider has shapes in the world (enabled on an active object).
    bool isAttached() const { return body_ != nullptr; }
    // Stable and unique for the life of the physics world; colliders enabled earlier have
    // smaller ids. Queries use it to break ties the same way in every run.
    uint32_t id() const { return id_; }
    // World box around the shapes (a point at the object when not attached).
    Bounds2D bounds() const;
    // Whether a world point lies inside one of the shapes (false when not attached).
    bool overlapPoint(Vec2 worldPoint) const;
    // Touching (or, for triggers, overlapping) `other` as of the last physics step.
    bool isTouching(const Collider& other) const;

    // The Box2D body the shapes hang on (the rigid body's or the collider's own static one).
    b2Body* body() const { return body_; }
    const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }
    // The layer the world files the collider under (its object's layer as of the last sync).
    int physicsLayer() const { return filterLayer_; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  protected:
    // Appends the collider's convex pieces, mapped through `frame` into the body's coordinates.
    // Degenerate pieces (too small for the solver) are left out.
    virtual void buildShapes(const ColliderFrame& frame, std::vector<ColliderShape>& out) const = 0;
    // Derived setters call this after a change of the shape's data.
    void shapeChanged();

  private:
    friend class Rigidbody2D;
    friend class PhysicsWorld;
    friend class ContactTracker;

    PhysicsWorld& world() const;
    void attach();
    // Takes the shapes out of the world. `bodyGoing`: the rigid body is being removed as well.
    void detach(bool bodyGoing);
    void reattach();
    // The body this collider should hang on. Sets `wait` when that body is enabled but not yet
    // created (it will adopt this collider when it is).
    Rigidbody2D* findBody(bool& wait) const;
    // Refreshes frame_; false when the collider is no longer under its body.
    bool computeFrame();
    void createFixtures(const std::vector<ColliderShape>& shapes);
    void destroyFixtures();
    void rebuildShapes();
    void applyFilter();
    // Before each step and query: follow moves, re-parenting, scale and layer changes.
    void sync();

    bool trigger_ = false;
    Vec2 offset_{};
    float friction_ = 0.4f;
    float bounciness_ = 0.0f;

    uint32_t id_ = 0;
    Rigidbody2D* rigidbody_ = nullptr;
    b2Body* body_ = nullptr;  // the rigid body's, or our own static one
    bool ownsBody_ = false;
    std::vector<b2Fixture*> fixtures_;
    ColliderFrame frame_;
    unsigned syncedVersion_ = 0;
    const void* parentAtAttach_ = nullptr;
    int filterLayer_ = 0;
    Vec2 ownBodyPosition_{};
    float ownBodyRotation_ = 0.0f;
    size_t worldIndex_ = 0;
    std::vector<uint64_t> pairKeys_;  // contact pairs this collider is part of (ContactTracker)
};

// The name game code written against 2D engines knows.
using Collider2D = Collider;
