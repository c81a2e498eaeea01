#pragma once

#include "render/Color.hpp"

// The tint of burning wood and bones: from white (as drawn) to a dull grey.
class BurnTint {
  public:
    static constexpr Color kBurned{0.5566038f, 0.5566038f, 0.5566038f, 1.0f};

    // The tint `t` of the way through the burning (0..1).
    static constexpr Color at(float t) { return Color::lerp(Colors::White, kBurned, t); }
};
