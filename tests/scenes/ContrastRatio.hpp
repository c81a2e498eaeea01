#pragma once

#include <algorithm>
#include <cmath>

// WCAG 2 relative luminance of an sRGB colour (channels 0..1), and the contrast ratio of two
// luminances (1 to 21).
inline double luminance(double r, double g, double b) {
    auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}
inline double contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}
