#pragma once

#include <cmath>
#include <initializer_list>
#include <vector>

#include "engine/Vec2.hpp"

// The small curves the drawn characters move and are shaped by.
namespace FigureMotion {
inline constexpr float kPi = 3.14159265358979f;

// A sine of period `period` seconds at time `t`, shifted by `phase` radians.
inline float wave(float t, float period, float phase = 0.0f) {
    return std::sin(2.0f * kPi * t / period + phase);
}

// 0 to 1 with a small overshoot before it settles: a pop.
inline float easeOutBack(float u) {
    const float c = 1.7f;
    u -= 1.0f;
    return 1.0f + (c + 1.0f) * u * u * u + c * u * u;
}

// A closed outline through the midpoints of `corners`, rounded at each corner (a quadratic
// curve per corner): organic shapes from a few points.
inline std::vector<Vec2> smoothOutline(std::initializer_list<Vec2> corners) {
    const std::vector<Vec2> c(corners);
    std::vector<Vec2> out;
    const size_t n = c.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = (c[(i + n - 1) % n] + c[i]) * 0.5f, b = c[i], d = (c[i] + c[(i + 1) % n]) * 0.5f;
        for (int k = 0; k < 6; ++k) {
            const float u = static_cast<float>(k) / 6.0f;
            out.push_back(a * ((1 - u) * (1 - u)) + b * (2 * u * (1 - u)) + d * (u * u));
        }
    }
    return out;
}
}  // namespace FigureMotion
