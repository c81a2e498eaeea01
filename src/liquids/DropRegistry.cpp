/*
 * Keeps one list of live drops for all scenes, so counts have to filter by scene. Each drop
 * remembers its own index in the list, which lets it be removed without a search.
 */
#include "liquids/DropRegistry.hpp"

#include "engine/Scene.hpp"
#include "liquids/DynamicParticle.hpp"
#include "liquids/LiquidRenderer.hpp"
#include "liquids/LiquidSettling.hpp"

std::vector<DynamicParticle*>& DropRegistry::list() {
    static std::vector<DynamicParticle*> drops;
    return drops;
}

const std::vector<DynamicParticle*>& DropRegistry::drops() {
    return list();
}

void DropRegistry::add(DynamicParticle& drop) {
    auto& all = list();
    drop.registryIndex_ = all.size();
    all.push_back(&drop);
    ensureRenderer(drop.scene());
}

// The last drop moves into the gap and takes over its index: removing A from A, B, C leaves C, B.
// Order is therefore not kept. The check makes a second removal harmless, as the stale index no
// longer leads to this drop.
void DropRegistry::remove(DynamicParticle& drop) {
    auto& all = list();
    const size_t i = drop.registryIndex_;
    if (i >= all.size() || all[i] != &drop) return;
    all[i] = all.back();
    all[i]->registryIndex_ = i;
    all.pop_back();
}

std::array<int, 3> DropRegistry::countByState(const Scene& scene) {
    std::array<int, 3> counts{};
    for (const DynamicParticle* drop : list()) {
        const auto state = static_cast<size_t>(drop->currentState);
        // Drops marked for destruction are left out, so their room is free before they leave the
        // list.
        if (&drop->scene() == &scene && state < counts.size() && !drop->isDestroyMarked()) ++counts[state];
    }
    return counts;
}

bool DropRegistry::hasRoomIn(const Scene& scene) {
    const std::array<int, 3> counts = countByState(scene);
    return counts[0] + counts[1] + counts[2] < kMaxLiveDrops;
}

// Runs on each add, but does its work only for a scene's first drop.
void DropRegistry::ensureRenderer(Scene& scene) {
    if (LiquidRenderer::of(scene)) return;
    // The drops' own object carries what looks after all of them: their picture and their settling.
    LiquidRenderer::addTo(scene).gameObject().addComponent<LiquidSettling>();
}
