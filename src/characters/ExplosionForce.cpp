/*
 * Pushes dynamic bodies away from a point in one step: colliders in the circle are gathered,
 * reduced to their distinct bodies, and each body gets an impulse and some spin that fade with
 * distance.
 */
#include "characters/ExplosionForce.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/Scene.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"

ExplosionForce* ExplosionForce::in(Scene& scene) {
    return scene.findObjectOfType<ExplosionForce>();
}

ExplosionForce& ExplosionForce::ensure(Scene& scene) {
    if (ExplosionForce* existing = in(scene)) return *existing;
    return scene.createObject("ExplosionForce").addComponent<ExplosionForce>();
}

void ExplosionForce::doExplosion(Vec2 position) {
    transform().setPosition(position);
    // The limit counts colliders, not bodies, and a body may own several; `pushed` makes sure it
    // is pushed once.
    std::array<Collider*, kMaxBodies> found{};
    const int n = Physics2D::OverlapCircle(position, radius, found, Physics2D::AllLayers);
    std::vector<Rigidbody2D*> pushed;
    for (int i = 0; i < n; ++i) {
        // Trigger areas (a character's fear area) are not what is blown away.
        Collider* c = found[static_cast<size_t>(i)];
        Rigidbody2D* body = c->isTrigger() ? nullptr : c->attachedRigidbody();
        if (!body || body->bodyType() != RigidbodyType2D::Dynamic ||
            hasConstraint(body->constraints(), RigidbodyConstraints2D::FreezeAll) ||
            std::find(pushed.begin(), pushed.end(), body) != pushed.end())
            continue;
        pushed.push_back(body);
        const Vec2 away = body->position() - position;
        const float distance = away.length();
        const float strength = std::clamp(1.0f - distance / std::max(radius, 1e-3f), 0.0f, 1.0f);
        // A body exactly at the centre has no direction of its own and goes straight up, which
        // also avoids a division by zero.
        const Vec2 direction = distance > 1e-4f ? away / distance : Vec2{0.0f, 1.0f};
        const Vec2 speed = direction * (force * strength) + Vec2{0.0f, upliftModifier * strength};
        // Multiplying by mass makes the impulse a change of speed. At 1.25 of radius 2.5 the
        // strength is 0.5: 2.25 outward plus 1.25 upward.
        body->addForce(speed * body->mass(), ForceMode2D::Impulse);
        if (!body->freezeRotation())
            body->setAngularVelocity(body->angularVelocity() +
                                     (direction.x >= 0.0f ? -spin : spin) * strength);
    }
}
