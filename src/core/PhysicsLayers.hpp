#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

// The physics layers of the project and the one table of which layers collide. This is project
// configuration: levels and templates refer to layers by name, and the table below (in
// PhysicsLayers.cpp) is the only place that decides which of them touch. docs/physics.md lists
// the table and the reasons behind it.
//
// A layer is a number 0..31; an object's layer decides its collider's category, and a layer
// mask (bit N = layer N) selects layers for queries and ray casts.
class PhysicsLayers {
  public:
    static constexpr int kCount = 32;

    // The layers the game uses, by number.
    static constexpr int Default = 0;
    static constexpr int TransparentFX = 1;
    static constexpr int IgnoreRaycast = 2;
    static constexpr int Water = 4;
    static constexpr int UI = 5;
    static constexpr int Gas = 8;
    static constexpr int Lava = 9;
    static constexpr int Pin = 10;
    static constexpr int Character = 11;
    static constexpr int Enemy = 12;

    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

    // The number of a layer by name ("Water"), or -1 when no layer has that name.
    static int nameToLayer(std::string_view name);
    // The name of a layer, or "" for an unused number.
    static std::string_view layerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static uint32_t getMask(std::initializer_list<std::string_view> names);

    // Whether colliders on the two layers touch each other (the table is symmetric).
    static bool collides(int layerA, int layerB);
    // Every layer that `layer` touches, as a mask.
    static uint32_t collisionMask(int layer);
    // Bit of one layer (0 for a number out of range).
    static constexpr uint32_t bit(int layer) {
        return layer >= 0 && layer < kCount ? (1u << static_cast<unsigned>(layer)) : 0u;
    }
};
