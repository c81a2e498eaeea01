#pragma once

#include <cstdint>
#include <limits>
#include <span>

#include "engine/Vec2.hpp"
#include "engine/physics/LayerTable.hpp"
#include "engine/physics/RaycastHit2D.hpp"

class Collider;
class PhysicsWorld;

// Questions game code asks the physics world of the running engine. Layer masks select the
// layers of the colliders considered (bit N = layer N, see LayerTable); by default
// every layer but "Ignore Raycast". Triggers count unless the world's queriesHitTriggers is
// off. When several colliders qualify, the one enabled first wins, so the answer is the same
// in every run. Each query first moves into the world what game code changed this frame.
class Physics2D {
  public:
    static constexpr uint32_t AllLayers = LayerTable::kAllLayers;
    static constexpr uint32_t DefaultRaycastLayers = ~LayerTable::bit(LayerTable::kIgnoreRaycast);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The collider under a world point (the touch's grab test), or null.
    static Collider* OverlapPoint(Vec2 point, uint32_t layerMask = DefaultRaycastLayers);
    // Every collider under a world point, up to the buffer's size, in id order; returns how many
    // were written.
    static int OverlapPoint(Vec2 point, std::span<Collider*> results,
                            uint32_t layerMask = DefaultRaycastLayers);
    // The first collider a circle overlaps, or null; or every one of them, up to the buffer's
    // size, returning how many were written (in id order).
    static Collider* OverlapCircle(Vec2 center, float radius, uint32_t layerMask = DefaultRaycastLayers);
    static int OverlapCircle(Vec2 center, float radius, std::span<Collider*> results,
                             uint32_t layerMask = DefaultRaycastLayers);
    // Every collider overlapping `collider` (not itself, nor colliders of its own body), up to
    // the buffer's size; returns how many were written, in id order.
    static int OverlapCollider(const Collider& collider, std::span<Collider*> results,
                               uint32_t layerMask = AllLayers);
    // The nearest collider along a ray. `direction` need not be of unit length. A ray that
    // starts inside a collider hits it at distance 0 (unless queriesStartInColliders is off).
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                uint32_t layerMask = DefaultRaycastLayers);

    static Vec2 gravity();
    static void setGravity(Vec2 gravity);

  private:
    static PhysicsWorld& world();
};
