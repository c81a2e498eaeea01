#pragma once

#include "engine/Vec2.hpp"

// Where content sits in a rectangle: text in its label, cells in a grid.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// The anchor as fractions of the free space: (0, 0) top left, (1, 1) bottom right.
constexpr Vec2 alignmentFraction(TextAnchor a) {
    int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}
