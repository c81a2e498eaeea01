#pragma once

#include <box2d/b2_collision.h>

#include <cstdint>
#include <functional>
#include <vector>

class b2World;
class b2Fixture;
class Collider;
class ContactTracker;
class Rigidbody2D;
class LayerContactFilter;

// Box2D makes no contacts between two bodies of which none is dynamic, yet game code needs them:
// a pin moved by setting its position must feel another pin and the immovable level parts. After
// each step this pass tests every shape of every kinematic Box2D body (kinematic rigid bodies,
// and dynamic ones with every axis frozen) against the non-dynamic shapes around it, and reports
// the shape pairs that started or stopped touching to the ContactTracker, like Box2D's listener
// does for the pairs it handles. Static against static stays silent, as in Box2D.
class KinematicContactPass {
  public:
    explicit KinematicContactPass(const LayerContactFilter& filter) : filter_(&filter) {}
    // One pass after a Box2D step over the kinematic bodies among `bodies`.
    void run(b2World& world, const std::vector<Rigidbody2D*>& bodies, ContactTracker& tracker);
    // The collider's shapes are going away: its touches end now.
    void forget(const Collider& collider, ContactTracker& tracker);
    // Shape pairs touching as of the last pass.
    size_t touchCount() const { return touching_.size(); }
    // The solid touches found by the last pass, with their points as they stand now (debug view).
    void forEachTouch(const std::function<void(const b2WorldManifold&, int pointCount)>& visit) const;

  private:
    const LayerContactFilter* filter_;
    struct Touch {
        uint32_t idA;
        int shapeA;
        uint32_t idB;
        int shapeB;
        Collider* a;
        Collider* b;
        bool operator<(const Touch& o) const;
        bool sameAs(const Touch& o) const;
    };
    struct Found {
        Touch touch;
        b2Fixture* fixtureA;
        b2Fixture* fixtureB;
        b2WorldManifold manifold;  // normal from A to B
        int pointCount;
    };

    void testAround(b2World& world, Collider& collider, int shapeIndex, b2Fixture* fixture);

    std::vector<Touch> touching_;  // sorted
    std::vector<Found> found_;     // this pass, sorted
};
