#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Vec2.hpp"
#include "engine/physics/LayerTable.hpp"

class Scene;
class Rigidbody2D;
class Collider;
class ContactTracker;
class KinematicContactPass;
class LayerContactFilter;
class b2World;
class b2Body;
class b2Joint;
struct b2BodyDef;
struct b2JointDef;

// The 2D physics of the running engine, on Box2D. It lives as long as the engine (across
// scenes) and is advanced in fixed steps by the frame loop:
//   step(scene, dt)      moves into Box2D what game code changed (transforms, layers, shapes),
//                        steps Box2D, finds the touches Box2D leaves out (between two bodies of
//                        which none is dynamic) and writes the bodies' poses back to transforms;
//   deliverEvents(scene) tells the components of both sides which touches began, stayed
//                        (triggers) and ended during the step.
// Rigid bodies and colliders register themselves when they are enabled; see docs/physics.md.
class PhysicsWorld {
  public:
    static constexpr int kDefaultVelocityIterations = 8;
    static constexpr int kDefaultPositionIterations = 3;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One fixed step and its events; see above.
    void step(Scene& scene, float dt);
    void deliverEvents(Scene& scene);
    // Steps taken since the world was made.
    int stepsTaken() const { return steps_; }

    // Which layers touch; the game hands in its own table at start-up.
    const LayerTable& layers() const { return layers_; }
    // Also applies the new table to every registered collider.
    void setLayers(const LayerTable& layers);

    b2World& world() { return *world_; }
    const b2World& world() const { return *world_; }
    Vec2 gravity() const { return gravity_; }
    void setGravity(Vec2 gravity);
    int velocityIterations() const { return velocityIterations_; }
    void setVelocityIterations(int n) { velocityIterations_ = n; }
    int positionIterations() const { return positionIterations_; }
    void setPositionIterations(int n) { positionIterations_ = n; }

    // Whether point, overlap and ray queries report triggers (default true), and whether a ray
    // that starts inside a collider reports it at distance 0 (default true).
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void setQueriesHitTriggers(bool on) { queriesHitTriggers_ = on; }
    bool queriesStartInColliders() const { return queriesStartInColliders_; }
    void setQueriesStartInColliders(bool on) { queriesStartInColliders_ = on; }

    // Moves into Box2D what game code changed since the last step (queries call it first, so
    // they see the scene as it stands).
    void syncTransforms();

    // Box2D bodies that stand for the scene's rigid bodies and static colliders.
    int bodyCount() const { return userBodies_; }
    // Registered rigid bodies and colliders, in registration order (null slots skipped).
    std::vector<Rigidbody2D*> rigidbodies() const;
    std::vector<Collider*> colliders() const;

    // The touches found so far, for the events and for queries.
    ContactTracker& contacts() { return *tracker_; }
    // The touches between two non-dynamic bodies, found after each Box2D step.
    const KinematicContactPass& kinematicContacts() const { return *kinematic_; }

  private:
    friend class Rigidbody2D;
    friend class Collider;

    b2Body* createBody(const b2BodyDef& def);
    void destroyBody(b2Body* body);
    b2Joint* createJoint(const b2JointDef& def);
    void destroyJoint(b2Joint* joint);
    b2Body* groundBody() { return ground_; }
    // Wakes the dynamic bodies that touch or overlap `body` (a moved static body wakes nobody in
    // Box2D, and a sleeping pile would hang in the air).
    void wakeAround(b2Body* body);
    uint32_t nextId() { return ++lastId_; }
    KinematicContactPass& kinematicPass() { return *kinematic_; }

    void registerBody(Rigidbody2D& body);
    void unregisterBody(Rigidbody2D& body);
    void registerCollider(Collider& collider);
    void unregisterCollider(Collider& collider);
    void compactRegistries();
    void makeWorld();

    LayerTable layers_;
    std::unique_ptr<LayerContactFilter> filter_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<ContactTracker> tracker_;
    std::unique_ptr<KinematicContactPass> kinematic_;
    b2Body* ground_ = nullptr;  // anchor of the joints that hold frozen axes
    Vec2 gravity_{0.0f, -9.81f};
    int velocityIterations_ = kDefaultVelocityIterations;
    int positionIterations_ = kDefaultPositionIterations;
    bool queriesHitTriggers_ = true;
    bool queriesStartInColliders_ = true;
    int steps_ = 0;
    int userBodies_ = 0;
    bool worldUsed_ = false;
    uint32_t lastId_ = 0;
    std::vector<Rigidbody2D*> bodies_;  // registration order; null once gone
    std::vector<Collider*> colliders_;
    bool registriesDirty_ = false;
};
