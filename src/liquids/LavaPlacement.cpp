/*
 * Instantiates one template copy beside a generator while its scene has room.
 */
#include "liquids/LavaPlacement.hpp"

#include "engine/Scene.hpp"
#include "liquids/DropRegistry.hpp"

GameObject* LavaPlacement::place(Component& generator, const Prefab& templ, int i) {
    // A full level makes nothing until drops go.
    if (!templ || !DropRegistry::hasRoomIn(generator.scene())) return nullptr;
    // With i = -1, a generator at x = 2 gives x = 2.1.
    const Vec2 at = generator.transform().position();
    return &generator.scene().instantiate(templ, {at.x - 0.1f * static_cast<float>(i), at.y - 0.3f});
}
