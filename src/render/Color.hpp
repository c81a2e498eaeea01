#pragma once

#include <algorithm>
#include <cstdint>

// An RGBA colour with channels in 0..1, the way sprites and UI images are tinted. Game data gives
// colours either as floats (sprite tints) or as bytes (UI text); both convert here.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    // From bytes 0..255.
    static constexpr Color rgb(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // 0xRRGGBB, fully opaque.
    static constexpr Color hex(uint32_t rgb) {
        return Color::rgb(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                          static_cast<uint8_t>(rgb));
    }

    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Channel-wise product: a tint applied to a colour.
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;

    // `t` is not clamped: 0 gives `from`, 1 gives `to`.
    static constexpr Color lerp(const Color& from, const Color& to, float t) {
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }
    // Towards white (amount > 0) or black (amount < 0), keeping alpha.
    constexpr Color shaded(float amount) const {
        Color target = amount >= 0.0f ? Color{1, 1, 1, a} : Color{0, 0, 0, a};
        return lerp(*this, target, amount >= 0.0f ? amount : -amount);
    }
    // shaded() by `amount` towards white, or towards black.
    constexpr Color lighter(float amount = 0.25f) const { return shaded(amount); }
    constexpr Color darker(float amount = 0.25f) const { return shaded(-amount); }

    // 0..1 to 0..255, clamped and rounded.
    static constexpr uint8_t toByte(float v) {
        return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
    constexpr uint8_t r8() const { return toByte(r); }
    constexpr uint8_t g8() const { return toByte(g); }
    constexpr uint8_t b8() const { return toByte(b); }
    constexpr uint8_t a8() const { return toByte(a); }
};

// The few colours the engine itself falls back on: plain white, black and clear, the default
// of text and outlines, and soft shadows. A game brings its own palette.
namespace Colors {
inline constexpr Color White = Color::hex(0xFFFFFF);
inline constexpr Color Black = Color::hex(0x000000);
inline constexpr Color Transparent = Color{0, 0, 0, 0};
inline constexpr Color Text = Color::hex(0x3D2C2E);
inline constexpr Color Shadow = Color{0.16f, 0.08f, 0.05f, 0.28f};
}  // namespace Colors
