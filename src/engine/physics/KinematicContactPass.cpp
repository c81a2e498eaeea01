/*
 * Each pass collects the touching shape pairs around enabled kinematic bodies in found_, sorts
 * them and drops repeats, then walks them against touching_, the sorted list left by the pass
 * before. A pair in only one of the lists has begun or ended. testAround fills found_ from
 * broad-phase queries, and touches decides on the exact shapes. forget takes pairs out of
 * touching_ between passes, and forEachTouch works out their manifolds again from the current
 * transforms. Touches hold plain collider pointers, so forget must run while a departing collider
 * is still alive.
 */
#include "engine/physics/KinematicContactPass.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <tuple>

#include "engine/physics/Collider.hpp"
#include "engine/physics/ContactTracker.hpp"
#include "engine/physics/FixtureOwner.hpp"
#include "engine/physics/LayerContactFilter.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace {
// A fixture missing from the list gives the list's size, an index that forEachTouch skips.
int shapeIndexOf(const Collider& c, const b2Fixture* f) {
    const auto& list = c.fixtures();
    return static_cast<int>(std::find(list.begin(), list.end(), f) - list.begin());
}

// Whether two shapes touch, by the rule Box2D applies to its own contacts: triggers when they
// overlap, solid shapes when their manifold has points. The manifold's normal points from a to b.
bool touches(const b2Fixture* fa, const b2Fixture* fb, b2WorldManifold& out, int& pointCount) {
    const b2Shape* sa = fa->GetShape();
    const b2Shape* sb = fb->GetShape();
    const b2Transform& xfA = fa->GetBody()->GetTransform();
    const b2Transform& xfB = fb->GetBody()->GetTransform();
    pointCount = 0;
    // A trigger pair leaves pointCount at 0 and the manifold unset, which is how run knows to pass
    // the tracker a null manifold.
    if (fa->IsSensor() || fb->IsSensor()) return b2TestOverlap(sa, 0, sb, 0, xfA, xfB);

    b2Manifold m;
    m.pointCount = 0;
    bool flipped = false;
    const bool circleA = sa->GetType() == b2Shape::e_circle;
    const bool circleB = sb->GetType() == b2Shape::e_circle;
    // Whatever is not a circle gets cast to a polygon, so both fixtures must hold one of these two
    // shapes.
    if (circleA && circleB) {
        b2CollideCircles(&m, static_cast<const b2CircleShape*>(sa), xfA,
                         static_cast<const b2CircleShape*>(sb), xfB);
    } else if (!circleA && circleB) {
        b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(sa), xfA,
                                  static_cast<const b2CircleShape*>(sb), xfB);
    } else if (circleA && !circleB) {
        // Box2D takes the polygon first here, so the manifold is computed from b to a and its
        // normal has to be turned round below.
        b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(sb), xfB,
                                  static_cast<const b2CircleShape*>(sa), xfA);
        flipped = true;
    } else {
        b2CollidePolygons(&m, static_cast<const b2PolygonShape*>(sa), xfA,
                          static_cast<const b2PolygonShape*>(sb), xfB);
    }
    if (m.pointCount == 0) return false;
    if (flipped) {
        // Initialize needs the transforms and radii in the same order as the collide call that
        // filled the manifold.
        out.Initialize(&m, xfB, sb->m_radius, xfA, sa->m_radius);
        out.normal = -out.normal;
    } else {
        out.Initialize(&m, xfA, sa->m_radius, xfB, sb->m_radius);
    }
    pointCount = m.pointCount;
    return true;
}

struct Candidates : b2QueryCallback {
    std::vector<b2Fixture*>* out;
    bool ReportFixture(b2Fixture* fixture) override {
        out->push_back(fixture);
        return true;
    }
};
}  // namespace

// Pointers stay out of the order, so it does not depend on memory addresses. Shape 0 of collider 2
// against collider 5 sorts before shape 1 of collider 2 against collider 3, because shapeA is
// compared before idB.
bool KinematicContactPass::Touch::operator<(const Touch& o) const {
    return std::tie(idA, shapeA, idB, shapeB) < std::tie(o.idA, o.shapeA, o.idB, o.shapeB);
}

bool KinematicContactPass::Touch::sameAs(const Touch& o) const {
    return idA == o.idA && shapeA == o.shapeA && idB == o.idB && shapeB == o.shapeB;
}

void KinematicContactPass::run(b2World& world, const std::vector<Rigidbody2D*>& bodies,
                               ContactTracker& tracker) {
    found_.clear();
    for (Rigidbody2D* rb : bodies) {
        // The world's registry keeps null slots for bodies unregistered since its last compaction.
        if (!rb || !rb->hasBody()) continue;
        b2Body* body = rb->body();
        if (body->GetType() != b2_kinematicBody || !body->IsEnabled()) continue;
        for (Collider* c : rb->attachedColliders()) {
            const auto& fixtures = c->fixtures();
            for (size_t i = 0; i < fixtures.size(); ++i)
                testAround(world, *c, static_cast<int>(i), fixtures[i]);
        }
    }
    std::sort(found_.begin(), found_.end(), [](const Found& x, const Found& y) { return x.touch < y.touch; });
    // A fixture can be reported more than once when several boxes are queried; unique only drops
    // neighbours, so the sort must come first.
    found_.erase(std::unique(found_.begin(), found_.end(),
                             [](const Found& x, const Found& y) { return x.touch.sameAs(y.touch); }),
                 found_.end());

    // Both lists are sorted: one walk tells what began and what ended.
    std::vector<Touch> now;
    now.reserve(found_.size());
    size_t i = 0, j = 0;
    // With pairs P, Q before and Q, R now, P ends, Q is kept in silence and R begins. The tests
    // for an exhausted list come before the comparisons, so neither index reads past its end.
    while (i < touching_.size() || j < found_.size()) {
        if (j == found_.size() || (i < touching_.size() && touching_[i] < found_[j].touch)) {
            tracker.shapesEnded(*touching_[i].a, *touching_[i].b);
            ++i;
        } else if (i == touching_.size() || found_[j].touch < touching_[i]) {
            Found& f = found_[j];
            tracker.shapesBegan(*f.touch.a, *f.touch.b, f.pointCount > 0 ? &f.manifold : nullptr,
                                f.pointCount, f.fixtureA->GetBody(), f.fixtureB->GetBody());
            now.push_back(f.touch);
            ++j;
        } else {
            // The fresh touch replaces the old one. Pushing in found_ order keeps the new list
            // sorted for the next pass.
            now.push_back(found_[j].touch);
            ++i;
            ++j;
        }
    }
    touching_.swap(now);
}

void KinematicContactPass::testAround(b2World& world, Collider& collider, int shapeIndex,
                                      b2Fixture* fixture) {
    // The buffer keeps its capacity between calls, so it must be emptied before each use.
    static thread_local std::vector<b2Fixture*> candidates;
    candidates.clear();
    Candidates query;
    query.out = &candidates;
    const int children = fixture->GetShape()->GetChildCount();
    // Broad-phase boxes carry a margin, so this yields a superset that touches narrows down later.
    for (int child = 0; child < children; ++child) world.QueryAABB(&query, fixture->GetAABB(child));

    const b2Body* body = fixture->GetBody();
    for (b2Fixture* other : candidates) {
        const b2Body* otherBody = other->GetBody();
        // Box2D itself makes the contacts with dynamic bodies, and reporting them here too would
        // count them twice.
        if (otherBody == body || otherBody->GetType() == b2_dynamicBody || !otherBody->IsEnabled()) continue;
        Collider* o = colliderOf(other);
        if (!o || o == &collider || o->id() == 0) continue;
        // Between two kinematic bodies both would find the pair; the lower id reports it.
        if (otherBody->GetType() == b2_kinematicBody && o->id() < collider.id()) continue;
        // A box query does not consult the contact filter, so the layers are checked here.
        if (!filter_->layersMeet(fixture, other)) continue;

        // The lower id goes first whichever side ran the query, so a pair keeps one key from pass
        // to pass: kinematic collider 7 finding static collider 3 stores idA 3 and idB 7.
        const bool selfFirst = collider.id() < o->id();
        Found f{};
        f.fixtureA = selfFirst ? fixture : other;
        f.fixtureB = selfFirst ? other : fixture;
        if (!touches(f.fixtureA, f.fixtureB, f.manifold, f.pointCount)) continue;
        Collider& a = selfFirst ? collider : *o;
        Collider& b = selfFirst ? *o : collider;
        const int otherIndex = shapeIndexOf(*o, other);
        f.touch = {
            a.id(), selfFirst ? shapeIndex : otherIndex, b.id(), selfFirst ? otherIndex : shapeIndex, &a, &b};
        found_.push_back(f);
    }
}

void KinematicContactPass::forget(const Collider& collider, ContactTracker& tracker) {
    auto gone = [&](const Touch& t) { return t.a == &collider || t.b == &collider; };
    // The ends are reported while both pointers are still in the list; remove_if then keeps the
    // remaining pairs in order, as the walk in run requires.
    for (const Touch& t : touching_)
        if (gone(t)) tracker.shapesEnded(*t.a, *t.b);
    touching_.erase(std::remove_if(touching_.begin(), touching_.end(), gone), touching_.end());
}

void KinematicContactPass::forEachTouch(const std::function<void(const b2WorldManifold&, int)>& visit) const {
    for (const Touch& t : touching_) {
        const auto& fa = t.a->fixtures();
        const auto& fb = t.b->fixtures();
        // A collider may have fewer shapes now than when the pass stored the index.
        if (t.shapeA >= static_cast<int>(fa.size()) || t.shapeB >= static_cast<int>(fb.size())) continue;
        b2WorldManifold m;
        int count = 0;
        // Triggers have no points and are left out, as are pairs that have moved apart since the
        // pass.
        if (touches(fa[t.shapeA], fb[t.shapeB], m, count) && count > 0) visit(m, count);
    }
}
