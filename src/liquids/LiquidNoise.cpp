/*
 * Blends hashed values at the four whole-number corners around a point into value noise; each
 * sampler caches its last square, so one sampler per stream saves most hashing.
 */
#include "liquids/LiquidNoise.hpp"

#include <cmath>

#include "engine/HashNoise.hpp"

uint32_t LiquidNoise::mix(uint32_t a, uint32_t b) {
    return HashNoise::mix(a, b);
}

float LiquidNoise::hash(int32_t x, int32_t y) {
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(mix(static_cast<uint32_t>(x), static_cast<uint32_t>(y)) >> 8) *
           (1.0f / 16777216.0f);
}

float LiquidNoise::smooth(float x, float y) {
    // Floor rather than truncation: -0.3 lies in square -1, with u 0.7.
    const float fx = std::floor(x), fy = std::floor(y);
    const auto ix = static_cast<int32_t>(fx), iy = static_cast<int32_t>(fy);
    if (!known_ || ix != ix_ || iy != iy_) {
        corners_[0] = hash(ix, iy);
        corners_[1] = hash(ix + 1, iy);
        corners_[2] = hash(ix, iy + 1);
        corners_[3] = hash(ix + 1, iy + 1);
        ix_ = ix;
        iy_ = iy;
        known_ = true;
    }
    float u = x - fx, v = y - fy;
    u = u * u * (3.0f - 2.0f * u);
    v = v * v * (3.0f - 2.0f * v);
    const float low = corners_[0] + (corners_[1] - corners_[0]) * u;
    const float high = corners_[2] + (corners_[3] - corners_[2]) * u;
    return low + (high - low) * v;
}
