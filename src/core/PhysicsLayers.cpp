#include "core/PhysicsLayers.hpp"

#include <array>
#include <string_view>

namespace {
// Names by layer number; an empty name is an unused layer (it touches every layer, like Default).
constexpr std::array<std::string_view, PhysicsLayers::kCount> kNames = {"Default",
                                                                        "TransparentFX",
                                                                        "Ignore Raycast",
                                                                        "",
                                                                        "Water",
                                                                        "UI",
                                                                        "",
                                                                        "",
                                                                        "Gas",
                                                                        "Lava",
                                                                        "Pin",
                                                                        "Character",
                                                                        "Enemy",
                                                                        "",
                                                                        "",
                                                                        "",
                                                                        "",
                                                                        "",
                                                                        "",
                                                                        "",
                                                                        "",
                                                                        "",
                                                                        "",
                                                                        "",
                                                                        "",
                                                                        "",
                                                                        "",
                                                                        "",
                                                                        "",
                                                                        "",
                                                                        "",
                                                                        ""};

// Pairs of layers that do NOT touch; every other pair does. Kept as a list of exceptions so that
// a new layer collides with everything until someone decides otherwise.
struct Apart {
    int a;
    int b;
};
constexpr Apart kApart[] = {
    // Steam rises through the liquids and past the characters; it only meets solid level parts
    // (walls, pins, props), other steam, the dinosaur and drains.
    {PhysicsLayers::Gas, PhysicsLayers::Water},
    {PhysicsLayers::Gas, PhysicsLayers::Lava},
    {PhysicsLayers::Gas, PhysicsLayers::Character},
    // UI objects never take part in the simulation.
    {PhysicsLayers::UI, -1},
};

struct Table {
    std::array<uint32_t, PhysicsLayers::kCount> masks{};

    constexpr Table() {
        for (auto& m : masks) m = PhysicsLayers::kAllLayers;
        for (const Apart& p : kApart) {
            if (p.b < 0) {  // apart from every layer
                masks[p.a] = 0;
                for (auto& m : masks) m &= ~PhysicsLayers::bit(p.a);
                continue;
            }
            masks[p.a] &= ~PhysicsLayers::bit(p.b);
            masks[p.b] &= ~PhysicsLayers::bit(p.a);
        }
    }
};
constexpr Table kTable{};
}  // namespace

int PhysicsLayers::nameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (kNames[i] == name) return i;
    return -1;
}

std::string_view PhysicsLayers::layerToName(int layer) {
    return layer >= 0 && layer < kCount ? kNames[layer] : std::string_view{};
}

uint32_t PhysicsLayers::getMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view n : names) mask |= bit(nameToLayer(n));
    return mask;
}

bool PhysicsLayers::collides(int layerA, int layerB) {
    return (collisionMask(layerA) & bit(layerB)) != 0;
}

uint32_t PhysicsLayers::collisionMask(int layer) {
    return layer >= 0 && layer < kCount ? kTable.masks[layer] : 0u;
}
