/*
 * Turns collider shapes and current touches into painter calls. draw() enters the camera's
 * world-to-canvas transform, so Box2D positions are passed on in world units, while line widths
 * and dot sizes are given in pixels and multiplied by the world size of one pixel. Shapes are
 * drawn before touches, so the contact marks stay visible on top of the fills. Box2D's contact
 * list and the kinematic contact pass both end in drawTouch().
 */
#include "render/PhysicsDebugView.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <vector>

#include "engine/Camera.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/KinematicContactPass.hpp"
#include "engine/physics/PhysicsMath.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "render/Color.hpp"
#include "render/Painter.hpp"

using physics_math::toVec2;

namespace {
constexpr Color kStatic{0.15f, 0.90f, 0.95f, 1.0f};  // cyan: stands out against stone and sky
constexpr Color kKinematic{0.30f, 0.58f, 1.00f, 1.0f};
constexpr Color kDynamic{0.30f, 0.86f, 0.38f, 1.0f};
constexpr Color kSleeping{0.55f, 0.66f, 0.56f, 1.0f};
constexpr Color kTrigger{1.00f, 0.76f, 0.18f, 1.0f};
constexpr Color kContact{0.95f, 0.18f, 0.16f, 1.0f};
constexpr float kFillAlpha = 0.25f;
constexpr float kLinePixels = 4.0f;
constexpr float kPointPixels = 4.0f;
constexpr float kNormalPixels = 18.0f;

// Shape points are local to the body, so each goes through its transform first. Shapes other than
// circles and polygons are left undrawn.
void drawFixture(Painter& p, const b2Fixture& f, Color colour, float px) {
    const b2Transform& xf = f.GetBody()->GetTransform();
    if (f.GetType() == b2Shape::e_circle) {
        const auto* circle = static_cast<const b2CircleShape*>(f.GetShape());
        const Vec2 c = toVec2(b2Mul(xf, circle->m_p));
        const float r = circle->m_radius;
        p.fillCircle(c, r, colour.withAlpha(kFillAlpha));
        p.strokeCircle(c, r, kLinePixels * px, colour);
        p.line(c, c + toVec2(xf.q.GetXAxis()) * r, kLinePixels * px, colour);
        return;
    }
    if (f.GetType() != b2Shape::e_polygon) return;
    const auto* polygon = static_cast<const b2PolygonShape*>(f.GetShape());
    std::vector<Vec2> points;
    for (int i = 0; i < polygon->m_count; ++i) points.push_back(toVec2(b2Mul(xf, polygon->m_vertices[i])));
    p.fillPolygon(points, colour.withAlpha(kFillAlpha));
    p.strokePolygon(points, kLinePixels * px, colour);
}

void drawTouch(Painter& p, const b2WorldManifold& m, int count, float px) {
    for (int i = 0; i < count; ++i) {
        const Vec2 at = toVec2(m.points[i]);
        p.line(at, at + toVec2(m.normal) * (kNormalPixels * px), kLinePixels * px, kContact);
        p.fillCircle(at, kPointPixels * px, kContact);
    }
}
}  // namespace

// The trigger test comes first, so a trigger keeps its colour whatever its body type. A collider
// without a body counts as static.
Color PhysicsDebugView::colourOf(const Collider& collider) {
    if (collider.isTrigger()) return kTrigger;
    const b2Body* body = collider.body();
    if (!body || body->GetType() == b2_staticBody) return kStatic;
    if (body->GetType() == b2_kinematicBody) return kKinematic;
    return body->IsAwake() ? kDynamic : kSleeping;
}

void PhysicsDebugView::draw(Painter& painter, const Camera& camera) const {
    if (!enabled_) return;
    Painter::TransformScope inWorld(painter, Painter::worldToCanvas(camera));
    // The lower bound prevents a division by zero. At 50 canvas pixels per unit px is 0.02, so a
    // 4-pixel line is 0.08 units wide.
    const float px = 1.0f / std::max(painter.pixelScale(), 1e-6f);  // world units per canvas pixel

    for (const Collider* c : world_.colliders()) {
        const Color colour = colourOf(*c);
        for (const b2Fixture* f : c->fixtures()) drawFixture(painter, *f, colour, px);
    }
    for (const b2Contact* k = world_.world().GetContactList(); k; k = k->GetNext()) {
        // Box2D lists a contact as soon as bounding boxes overlap, and sensors touch without
        // manifold points; neither has a point to draw.
        if (!k->IsTouching() || k->GetManifold()->pointCount == 0) continue;
        b2WorldManifold m;
        k->GetWorldManifold(&m);
        drawTouch(painter, m, k->GetManifold()->pointCount, px);
    }
    // Box2D makes no contact between two bodies when neither is dynamic, so the list above cannot
    // show such touches.
    world_.kinematicContacts().forEachTouch(
        [&](const b2WorldManifold& m, int count) { drawTouch(painter, m, count, px); });
}
