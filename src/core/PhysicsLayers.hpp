#pragma once

#include <cstdint>
#include <string_view>

// The physics layers of the game and which of them stay apart. This is project configuration,
// handed to the engine's layer table at start-up (GameTables); levels and templates refer to
// layers by name. docs/physics.md lists the table and the reasons behind it.
struct PhysicsLayers {
    // The engine's built-in layers and the game's own, by number.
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

    struct Named {
        int layer;
        std::string_view name;
    };
    // The game's own layers (the engine names its built-in ones).
    static constexpr Named kNames[] = {
        {Water, "Water"},         {Gas, "Gas"},     {Lava, "Lava"}, {Pin, "Pin"},
        {Character, "Character"}, {Enemy, "Enemy"},
    };

    struct Apart {
        int a;
        int b;
    };
    // Pairs of layers that do NOT touch; every other pair does, so that a new layer collides
    // with everything until someone decides otherwise. Steam rises through the liquids and past
    // the characters; it only meets solid level parts (walls, pins, props), other steam, the
    // dinosaur and drains.
    static constexpr Apart kApart[] = {
        {Gas, Water},
        {Gas, Lava},
        {Gas, Character},
    };

    static constexpr uint32_t bit(int layer) {
        return layer >= 0 && layer < 32 ? (1u << static_cast<unsigned>(layer)) : 0u;
    }
};
