#pragma once

// How far the game's world reaches, in world units (metres; the camera shows 20 units of
// height). Files that place things in the world (level files, input script drags) are held to
// these bounds, far beyond any real level yet small enough that every float the engine derives
// from them (pixels, areas, Box2D's sums) stays exact enough and finite.
struct WorldLimits {
    static constexpr float kMaxCoordinate = 1000.0f;  // |x|, |y| of a position or a point
    static constexpr float kMaxSize = 500.0f;         // a width, a height, a length
    static constexpr float kMaxRotation = 3600.0f;    // |degrees|: ten turns either way
};
