#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// The physics layers of a world and which of them touch. The engine knows only its built-in
// layers ("Default", "TransparentFX", "Ignore Raycast", "UI"); a game names its own layers and
// decides which pairs stay apart, and hands the table to the engine at start-up:
//
//     LayerTable table;
//     table.name(4, "Water");
//     table.separate(8, 4);  // steam passes through water
//     engine.physics().setLayers(table);
//
// A layer is a number 0..31; an object's layer decides its colliders' category, and a layer
// mask (bit N = layer N) selects layers for queries and ray casts.
class LayerTable {
  public:
    static constexpr int kCount = 32;
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr int kDefault = 0;
    static constexpr int kTransparentFX = 1;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kUI = 5;

    // The built-in layers, every pair touching except UI, which touches nothing.
    LayerTable();

    // Names a layer (an empty name leaves it unused; it still touches like Default).
    void name(int layer, std::string name);
    // The two layers never touch (a symmetric change).
    void separate(int layerA, int layerB);
    // The layer touches nothing, itself included.
    void isolate(int layer);

    // The number of a layer by name, or -1 when no layer has that name.
    int nameToLayer(std::string_view name) const;
    // The name of a layer, or "" for an unused number.
    std::string_view layerToName(int layer) const;
    // The mask of the named layers; unknown names add nothing.
    uint32_t getMask(std::initializer_list<std::string_view> names) const;
    // Whether colliders on the two layers touch each other.
    bool collides(int layerA, int layerB) const;
    // Every layer that `layer` touches, as a mask.
    uint32_t collisionMask(int layer) const;

    // The mask bit of a layer; 0 for a number outside the table.
    static constexpr uint32_t bit(int layer) {
        return layer >= 0 && layer < kCount ? (1u << static_cast<unsigned>(layer)) : 0u;
    }
    static constexpr bool valid(int layer) { return layer >= 0 && layer < kCount; }

  private:
    std::array<std::string, kCount> names_;
    std::array<uint32_t, kCount> masks_;
};
