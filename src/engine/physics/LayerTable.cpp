/*
 * Keeps one 32-bit mask per layer, in which bit N says that the layer touches layer N. Changes are
 * made to both sides of a pair, so collides answers the same in either order. Layer numbers
 * outside 0..31 change nothing and touch nothing.
 */
#include "engine/physics/LayerTable.hpp"

LayerTable::LayerTable() {
    masks_.fill(kAllLayers);
    names_[kDefault] = "Default";
    names_[kTransparentFX] = "TransparentFX";
    names_[kIgnoreRaycast] = "Ignore Raycast";
    names_[kUI] = "UI";
    isolate(kUI);  // UI objects never take part in the simulation
}

void LayerTable::name(int layer, std::string name) {
    if (valid(layer)) names_[layer] = std::move(name);
}

void LayerTable::separate(int layerA, int layerB) {
    if (!valid(layerA) || !valid(layerB)) return;
    // separate(8, 4) clears bit 4 in mask 8 and bit 8 in mask 4.
    masks_[layerA] &= ~bit(layerB);
    masks_[layerB] &= ~bit(layerA);
}

void LayerTable::isolate(int layer) {
    if (!valid(layer)) return;
    masks_[layer] = 0;
    for (uint32_t& m : masks_) m &= ~bit(layer);
}

int LayerTable::nameToLayer(std::string_view name) const {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (names_[i] == name) return i;
    return -1;
}

std::string_view LayerTable::layerToName(int layer) const {
    return valid(layer) ? std::string_view(names_[layer]) : std::string_view{};
}

uint32_t LayerTable::getMask(std::initializer_list<std::string_view> names) const {
    uint32_t mask = 0;
    // An unknown name gives -1, for which bit returns 0.
    for (std::string_view n : names) mask |= bit(nameToLayer(n));
    return mask;
}

bool LayerTable::collides(int layerA, int layerB) const {
    return (collisionMask(layerA) & bit(layerB)) != 0;
}

uint32_t LayerTable::collisionMask(int layer) const {
    return valid(layer) ? masks_[layer] : 0u;
}
