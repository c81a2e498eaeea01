/*
 * Repaints the backdrop on every call from back to front: sky, rays, glow, clouds, then three
 * bands of hills, each lower and darker than the one behind it. All movement is worked out from
 * the unscaled clock, so no state is kept between frames.
 */
#include "shell/MenuBackdropArt.hpp"

#include <cmath>
#include <vector>

#include "art/Palette.hpp"
#include "engine/Time.hpp"
#include "render/Painter.hpp"
#include "render/SpriteRenderer.hpp"

namespace {
constexpr float kPi = 3.14159265f;

void cloud(Painter& p, Vec2 c, float s, float alpha) {
    const Color white = Palette::White.withAlpha(alpha);
    p.fillEllipse(c, {1.1f * s, 0.42f * s}, white);
    p.fillCircle(c + Vec2{-0.45f * s, 0.18f * s}, 0.42f * s, white);
    p.fillCircle(c + Vec2{0.15f * s, 0.32f * s}, 0.55f * s, white);
    p.fillCircle(c + Vec2{0.62f * s, 0.12f * s}, 0.36f * s, white);
}

// A band of hills: the top edge rolls, the band runs down past the bottom of the picture.
void hills(Painter& p, float left, float right, float bottom, float top, float wave, float phase,
           Color color) {
    std::vector<Vec2> strip;
    const int steps = 48;
    for (int i = 0; i <= steps; ++i) {
        const float x = left + (right - left) * static_cast<float>(i) / steps;
        // Two sines of different lengths keep the ridge from looking regular; together they move
        // it at most 1.5 times the wave height from its base line.
        const float y =
            top + wave * std::sin(x * 0.9f + phase) + wave * 0.5f * std::sin(x * 2.1f + phase * 1.7f);
        strip.push_back({x, y});
        strip.push_back({x, bottom});
    }
    std::vector<Vec2> triangles;
    // Points come in pairs, top then bottom, so i to i + 3 are the corners of one slice, cut into
    // two triangles. The 98 points give 48 slices and 288 vertices; the last pair has no
    // right-hand neighbour and starts no slice.
    for (size_t i = 0; i + 3 < strip.size(); i += 2) {
        triangles.insert(triangles.end(), {strip[i], strip[i + 1], strip[i + 2]});
        triangles.insert(triangles.end(), {strip[i + 1], strip[i + 3], strip[i + 2]});
    }
    p.fillTriangles(triangles, color);
}
}  // namespace

void MenuBackdropArt::draw(Painter& p, const SpriteRenderer& sprite) {
    const float w = sprite.size.x, h = sprite.size.y;
    const float left = -w / 2, right = w / 2, bottom = -h / 2, top = h / 2;
    const float now = static_cast<float>(Time::unscaledTime());

    // y runs up here, so the gradient's first colour is the bottom's.
    p.fillGradientRect({left, bottom, w, h}, Palette::MenuBottom, Palette::MenuTop);

    const Vec2 sun{0.0f, top - h * 0.22f};
    for (int i = 0; i < 12; ++i) {
        // Twelve rays 30 degrees apart turn 4 degrees a second, so the pattern repeats every 7.5
        // s; each ray is 0.22 rad, about 12.6 degrees, wide.
        const float a0 = (now * 4.0f + i * 30.0f) * kPi / 180.0f;
        const float a1 = a0 + 0.22f;
        p.fillTriangle(sun, sun + Vec2{std::cos(a0), std::sin(a0)} * h,
                       sun + Vec2{std::cos(a1), std::sin(a1)} * h, Palette::White.withAlpha(0.07f));
    }
    p.fillSoftCircle(sun, h * 0.16f, h * 0.16f, Palette::MagicLight.withAlpha(0.5f));

    struct Cloud {
        float y, size, speed, start, alpha;
    };
    const Cloud clouds[] = {{0.36f, 0.9f, 0.18f, 0.1f, 0.55f},
                            {0.22f, 0.6f, 0.12f, 0.6f, 0.4f},
                            {0.05f, 0.75f, 0.15f, 0.35f, 0.35f},
                            {-0.12f, 0.5f, 0.1f, 0.85f, 0.3f}};
    // The track is 4 units longer than the picture, so a cloud wraps 2 units outside either edge,
    // where it can't be seen to jump. With a width of 10, the second cloud after 50 s is at
    // fmod(8.4 + 6, 14) = 0.4, which is 1.6 units left of the picture.
    const float span = w + 4.0f;
    for (const Cloud& c : clouds) {
        const float x = left - 2.0f + std::fmod(c.start * span + now * c.speed, span);
        cloud(p, {x, c.y * h}, c.size, c.alpha);
    }

    hills(p, left, right, bottom, bottom + h * 0.2f, 0.35f, 0.4f, Color::hex(0xE9735E));
    hills(p, left, right, bottom, bottom + h * 0.12f, 0.3f, 2.2f, Color::hex(0xD95A55));
    hills(p, left, right, bottom, bottom + h * 0.05f, 0.22f, 4.1f, Color::hex(0xC6474F));
}
