/*
 * Answers overlap and ray questions against the Box2D world of the running engine. Each query
 * first syncs transforms, since Box2D knows only the poses already pushed into it, then gathers
 * fixtures by broad-phase box or ray, filters them by layer and trigger setting, and settles the
 * hit with an exact shape test. Box2D works in fixtures while callers get colliders, so results
 * are mapped back through the fixture's user data. Wherever several colliders qualify equally, the
 * lowest id decides, which keeps Box2D's visiting order out of the answer.
 */
#include "engine/physics/Physics2D.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/PlantedFault.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/FixtureOwner.hpp"
#include "engine/physics/PhysicsMath.hpp"
#include "engine/physics/PhysicsWorld.hpp"

using physics_math::toB2;
using physics_math::toVec2;

namespace {
// Rays longer than this lose precision in single floats; no level comes near it.
constexpr float kMaxRayLength = 1000.0f;
// Shorter than this, Box2D cannot tell the ray's direction (it asserts on a ray of no length).
constexpr float kMinRayLength = 1e-6f;

bool accepts(const PhysicsWorld& world, const b2Fixture* f, uint32_t mask) {
    const Collider* c = colliderOf(f);
    // A collider whose layer number lies outside the table has bit 0, so no mask selects it, not
    // even one with all bits set.
    if (!c || (mask & LayerTable::bit(c->physicsLayer())) == 0) return false;
    return world.queriesHitTriggers() || !f->IsSensor();
}

b2AABB boxAround(Vec2 p, float r) {
    b2AABB box;
    box.lowerBound = toB2(p - Vec2{r, r});
    box.upperBound = toB2(p + Vec2{r, r});
    return box;
}

// Fixtures whose broad-phase boxes meet a box.
struct Candidates : b2QueryCallback {
    // Only the boxes are known to meet here, so each user must still run an exact test. A fixture
    // whose shape has several children can be reported more than once.
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
        found.push_back(f);
        return true;
    }
};

bool byId(const Collider* a, const Collider* b) {
    return a->id() < b->id();
}

int writeSorted(std::vector<Collider*>& found, std::span<Collider*> results) {
    std::sort(found.begin(), found.end(), byId);
    // A collider with several matching fixtures appears several times; sorting by id has put those
    // entries side by side, as std::unique needs. With ids 7, 3, 7 and a buffer of one, the list
    // becomes 3, 7, then 3 is written and 1 returned.
    found.erase(std::unique(found.begin(), found.end()), found.end());
    // A full buffer drops the highest ids without telling the caller that there were more. Entries
    // past the returned count are left as they were.
    const size_t n = std::min(found.size(), results.size());
    std::copy_n(found.begin(), n, results.begin());
    return static_cast<int>(n);
}

std::vector<Collider*> pointOverlaps(PhysicsWorld& world, Vec2 point, uint32_t mask) {
    Candidates q;
    // The small margin only gives the box some extent for the broad phase; TestPoint below decides
    // on the exact point.
    world.world().QueryAABB(&q, boxAround(point, 0.001f));
    std::vector<Collider*> out;
    for (b2Fixture* f : q.found)
        if (accepts(world, f, mask) && f->TestPoint(toB2(point))) out.push_back(colliderOf(f));
    return out;
}

Collider* lowestIdAt(PhysicsWorld& world, Vec2 point, uint32_t mask) {
    std::vector<Collider*> found = pointOverlaps(world, point, mask);
    // Duplicates do no harm to a minimum, so the list needs neither sorting nor thinning here.
    auto it = std::min_element(found.begin(), found.end(), byId);
    return it == found.end() ? nullptr : *it;
}

std::vector<Collider*> circleOverlaps(PhysicsWorld& world, Vec2 center, float radius, uint32_t mask) {
    b2CircleShape probe;
    probe.m_p = toB2(center);
    // A negative radius is treated as 0, which also keeps the query box from turning inside out.
    probe.m_radius = std::max(radius, 0.0f);
    // The probe's centre is already in world coordinates, so its own transform must add nothing.
    b2Transform identity;
    identity.SetIdentity();
    Candidates q;
    world.world().QueryAABB(&q, boxAround(center, probe.m_radius));
    std::vector<Collider*> out;
    for (b2Fixture* f : q.found) {
        if (!accepts(world, f, mask)) continue;
        for (int c = 0; c < f->GetShape()->GetChildCount(); ++c)
            if (b2TestOverlap(&probe, 0, f->GetShape(), c, identity, f->GetBody()->GetTransform())) {
                out.push_back(colliderOf(f));
                // One touching child is enough to count the fixture.
                break;
            }
    }
    return out;
}
}  // namespace

PhysicsWorld& Physics2D::world() {
    return Engine::get().physics();
}

Vec2 Physics2D::gravity() {
    return world().gravity();
}

void Physics2D::setGravity(Vec2 gravity) {
    world().setGravity(gravity);
}

Collider* Physics2D::OverlapPoint(Vec2 point, uint32_t layerMask) {
    PhysicsWorld& w = world();
    w.syncTransforms();
    return lowestIdAt(w, point, layerMask);
}

int Physics2D::OverlapPoint(Vec2 point, std::span<Collider*> results, uint32_t layerMask) {
    PhysicsWorld& w = world();
    w.syncTransforms();
    std::vector<Collider*> found = pointOverlaps(w, point, layerMask);
    return writeSorted(found, results);
}

Collider* Physics2D::OverlapCircle(Vec2 center, float radius, uint32_t layerMask) {
    PhysicsWorld& w = world();
    w.syncTransforms();
    std::vector<Collider*> found = circleOverlaps(w, center, radius, layerMask);
    auto it = std::min_element(found.begin(), found.end(), byId);
    return it == found.end() ? nullptr : *it;
}

int Physics2D::OverlapCircle(Vec2 center, float radius, std::span<Collider*> results, uint32_t layerMask) {
    PhysicsWorld& w = world();
    w.syncTransforms();
    std::vector<Collider*> found = circleOverlaps(w, center, radius, layerMask);
    return writeSorted(found, results);
}

int Physics2D::OverlapCollider(const Collider& collider, std::span<Collider*> results, uint32_t layerMask) {
    PhysicsWorld& w = world();
    w.syncTransforms();
    std::vector<Collider*> found;
    // The fixtures are read only after the sync above, which can re-attach a collider.
    for (const b2Fixture* mine : collider.fixtures()) {
        const b2Shape* shape = mine->GetShape();
        for (int mc = 0; mc < shape->GetChildCount(); ++mc) {
            Candidates q;
            w.world().QueryAABB(&q, mine->GetAABB(mc));
            for (b2Fixture* f : q.found) {
                Collider* other = colliderOf(f);
                // Fixtures of the same body are skipped even when they belong to another collider.
                // A fixture without a collider is turned away by accepts, so `other` is not null
                // past this line.
                if (other == &collider || f->GetBody() == collider.body() || !accepts(w, f, layerMask))
                    continue;
                for (int c = 0; c < f->GetShape()->GetChildCount(); ++c)
                    if (b2TestOverlap(shape, mc, f->GetShape(), c, mine->GetBody()->GetTransform(),
                                      f->GetBody()->GetTransform())) {
                        found.push_back(other);
                        break;
                    }
            }
        }
    }
    return writeSorted(found, results);
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
    PhysicsWorld& w = world();
    w.syncTransforms();
    RaycastHit2D hit;
    const float len = direction.length();
    // The negated comparison also turns away a NaN distance, which `distance < 0` would let
    // through. A direction too short to normalize gives an empty hit.
    if (len < 1e-9f || !(distance >= 0.0f)) return hit;
    const Vec2 dir = direction / len;
    // The default infinite distance becomes 1000 here, and the hit's fraction is measured against
    // this clamped reach: a hit at 250 on an infinite ray reports 0.25.
    const float reach = std::min(distance, kMaxRayLength);

    auto fill = [&](Collider* c, Vec2 point, Vec2 normal, float at) {
        hit.collider = c;
        hit.rigidbody = c->attachedRigidbody();
        hit.gameObject = &c->gameObject();
        hit.transform = &c->transform();
        hit.point = point;
        hit.normal = normal;
        hit.distance = at;
        // A ray of zero reach can still hit the collider it starts in; the guard avoids dividing 0
        // by 0 then.
        hit.fraction = reach > 0.0f ? at / reach : 0.0f;
    };

    // This comes before the check for zero reach, so such a ray still finds a collider at its
    // origin. There is no surface crossing to take a normal from, so the hit faces back along the
    // ray.
    if (w.queriesStartInColliders())
        if (Collider* inside = lowestIdAt(w, origin, layerMask)) {
            fill(inside, origin, -dir, 0.0f);
            return hit;
        }
    if (reach <= 0.0f) return hit;

    struct Nearest : b2RayCastCallback {
        PhysicsWorld* world;
        uint32_t mask;
        b2Fixture* fixture = nullptr;
        // Starts above the 0 to 1 range of real fractions, so the first accepted fixture always
        // wins and the tie test below never reads a null `fixture`.
        float fraction = 2.0f;
        b2Vec2 normal{0.0f, 0.0f};
        float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2& n, float fr) override {
            // Returning -1 makes Box2D ignore this fixture and go on with the ray unclipped;
            // returning 0 would end the cast.
            if (!accepts(*world, f, mask)) return -1.0f;  // look through it
            if (fr < fraction || (fr == fraction && colliderOf(f)->id() < colliderOf(fixture)->id())) {
                fixture = f;
                fraction = fr;
                normal = n;
            }
            return fr;  // nothing beyond this can be nearer
        }
    } nearest;
    nearest.world = &w;
    nearest.mask = layerMask;
    const b2Vec2 p1 = toB2(origin);
    const b2Vec2 p2 = toB2(origin + dir * reach);
    // Box2D asserts on a ray whose ends are one point: a ray shorter than the float steps at its
    // origin (a reach of 1e-7 at x = 5) reaches nothing beyond the point it starts in.
    if (!((p2 - p1).LengthSquared() > kMinRayLength * kMinRayLength)) return hit;
    FERROWIN_PLANTED_FAULT(reach < 1.0f);
    w.world().RayCast(&nearest, p1, p2);
    if (!nearest.fixture) return hit;

    // Cast again at the winner over a short segment, for a point exact to the float.
    float at = nearest.fraction * reach;
    Vec2 normal = toVec2(nearest.normal);
    // The segment runs one unit past the first hit so that the surface lies within it, not at its
    // very end. For a hit at 4 it is 5 long, and a fraction of 0.8 gives 0.8 * 5 = 4 again. If
    // this cast misses, the first cast's distance and normal stand.
    b2RayCastInput input{p1, toB2(origin + dir * (at + 1.0f)), 1.0f};
    b2RayCastOutput output;
    if (nearest.fixture->RayCast(&output, input, 0)) {
        at = output.fraction * (at + 1.0f);
        normal = toVec2(output.normal);
    }
    fill(colliderOf(nearest.fixture), origin + dir * at, normal, at);
    return hit;
}
