#pragma once

#include <string>

#include "render/Color.hpp"

// The worlds the levels are grouped in: fifteen levels a world, each world with its name and the
// backdrop drawn behind its levels (a meadow, a desert, a cave, a volcano). Levels past the
// named worlds belong to further worlds that keep the last world's look.
class LevelWorld {
  public:
    static constexpr int kLevelsPerWorld = 15;
    static constexpr int kNamedWorlds = 4;

    struct Backdrop {
        Color top;
        Color bottom;
    };

    // The 1-based world of level `level`; 0 for a number below 1.
    static int of(int level);
    // The world's title, "World 2: Sandy Dunes"; "" for a world below 1.
    static std::string title(int world);
    // The gradient behind the levels of `world` (a world below 1 takes the first world's).
    static Backdrop backdrop(int world);
};
