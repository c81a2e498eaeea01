/*
 * Builds each prop from plain shapes layered back to front, so the order of the calls decides what
 * stays visible. Sizes derive from the sprite: the round props use half its shorter side as `r`,
 * while the grate and the panel fill its whole box. Parts that point somewhere are laid out as if
 * facing +x and turned into place by a `Turned` scope. Nothing is remembered between calls.
 */
#include "liquids/LiquidPropArt.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/Palette.hpp"
#include "render/Painter.hpp"
#include "render/SpriteArt.hpp"
#include "render/SpriteRenderer.hpp"

namespace {
constexpr float kDegrees = 180.0f / 3.14159265f;

// Draws in a frame turned so that local +x is `direction`.
struct Turned {
    // The turn lasts as long as this member, so a `Turned` has to be a named local; a temporary
    // would end before anything was drawn.
    Painter::TransformScope scope;
    // Only the angle of `direction` counts, not its length: {0, 1} gives 90 degrees.
    Turned(Painter& p, Vec2 direction)
        : scope(p, Affine2::rotation(std::atan2(direction.y, direction.x) * kDegrees)) {}
};

// The tip lies half a `size` ahead of `at` and the arms end half a `size` behind it, so a chevron
// of size 0.3 is 0.3 long and 0.6 across.
void chevron(Painter& p, Vec2 at, float size, float thickness, Color color) {
    const Vec2 points[3] = {at + Vec2{-size * 0.5f, size}, at + Vec2{size * 0.5f, 0.0f},
                            at + Vec2{-size * 0.5f, -size}};
    p.polyline(points, thickness, color);
}
}  // namespace

Color LiquidPropArt::colorOf(DynamicParticle::STATES state) {
    switch (state) {
        case DynamicParticle::STATES::WATER:
            return Palette::Water;
        case DynamicParticle::STATES::GAS:
            return Palette::Gas;
        default:
            // Lava, and any state without a case of its own; drawRock falls back the same way.
            return Palette::Lava;
    }
}

void LiquidPropArt::drawSpout(Painter& p, const SpriteRenderer& s, Color liquid, Vec2 direction) {
    const float r = std::min(s.size.x, s.size.y) * 0.5f;
    // Width of the dark outline: each lighter shape is inset by `e` over its dark twin.
    const float e = SpriteArt::pixels(p, 4.0f);
    // A stone collar round a dark mouth, the pipe reaching back from it.
    p.fillSoftCircle({0.0f, 0.0f}, r * 1.15f, r * 0.5f, liquid.withAlpha(0.35f));
    // The halo above is round and centred, so it needs no turn; everything from here on does.
    Turned turned(p, direction);
    // Ends at 0.2r, beyond the collar's start at 0.05r, so the collar drawn later hides the joint.
    const RectF pipe{-r * 1.1f, -r * 0.55f, r * 1.3f, r * 1.1f};
    p.fillRoundedRect(pipe, r * 0.2f, Palette::StoneDark);
    p.fillGradientRoundedRect(pipe.inflated(-e), r * 0.16f, Palette::Stone.lighter(0.2f), Palette::Stone);
    const RectF collar{r * 0.05f, -r * 0.8f, r * 0.5f, r * 1.6f};
    p.fillRoundedRect(collar, r * 0.22f, Palette::StoneDark);
    p.fillGradientRoundedRect(collar.inflated(-e), r * 0.18f, Palette::Stone.lighter(0.35f), Palette::Stone);
    p.fillEllipse({r * 0.52f, 0.0f}, {r * 0.2f, r * 0.6f}, Palette::Ink);
    // Smaller and slightly further forward than the ink, which stays visible as a rim, widest on
    // the pipe's side.
    p.fillEllipse({r * 0.56f, 0.0f}, {r * 0.13f, r * 0.48f}, liquid);
    p.fillEllipse({r * 0.6f, r * 0.12f}, {r * 0.05f, r * 0.18f}, liquid.lighter(0.5f));
    p.fillRoundedRect({-r * 1.0f, r * 0.18f, r * 1.0f, r * 0.16f}, r * 0.08f, Palette::White.withAlpha(0.3f));
}

void LiquidPropArt::drawDrain(Painter& p, const SpriteRenderer& s) {
    const Vec2 h = s.size * 0.5f;
    const RectF box{-h.x, -h.y, s.size.x, s.size.y};
    const float e = SpriteArt::pixels(p, 4.0f);
    // At most half the shorter half-side, so a thin drain keeps straight edges between its
    // corners.
    const float radius = std::min(0.18f, std::min(h.x, h.y) * 0.5f);
    p.fillRoundedRect(box, radius, Palette::MetalDark.darker(0.45f));
    p.fillRoundedRect(box.inflated(-e * 2), std::max(0.0f, radius - e), Color::hex(0x1E2430));
    // Iron bars across the dark opening, lit along their top.
    const float bar = std::min(0.12f, s.size.x * 0.05f);
    // One bar per three bar widths: a drain 2 wide has bars of 0.1 and 2 / 0.3 gives 6. Very wide
    // drains stop at 60.
    const int bars = std::max(2, static_cast<int>(std::min(60.0f, s.size.x / (bar * 3.0f))));
    const float inner = s.size.x - e * 4;
    for (int i = 0; i < bars; ++i) {
        // Each bar sits in the middle of an equal slot, leaving the same margin at both ends.
        const float x = -inner * 0.5f + inner * (static_cast<float>(i) + 0.5f) / static_cast<float>(bars);
        const RectF rod{x - bar * 0.5f, -h.y + e * 2, bar, s.size.y - e * 4};
        p.fillRect(rod, Palette::MetalDark);
        p.fillRect({rod.x, rod.y, rod.w * 0.35f, rod.h}, Palette::Metal);
    }
    p.strokeRoundedRect(box.inflated(-e), radius, e * 1.5f, Palette::MetalDark);
}

void LiquidPropArt::drawForceField(Painter& p, const SpriteRenderer& s, Vec2 direction) {
    const Vec2 h = s.size * 0.5f;
    const RectF box{-h.x, -h.y, s.size.x, s.size.y};
    const Color tint = Color::hex(0x7FE3D4);
    p.fillSoftRoundedRect(box, std::min(0.3f, std::min(h.x, h.y)), 0.12f, tint.withAlpha(0.22f));
    p.strokeRoundedRect(box.inflated(-0.04f), std::min(0.26f, std::min(h.x, h.y)), 0.05f,
                        tint.withAlpha(0.7f));
    // Rows of chevrons pointing the way the field pushes.
    Painter::ClipScope clip(p, [&] {
        // Mapping may flip an axis, so the corners are sorted and the sizes made positive.
        const Vec2 a = p.transform().apply({box.x, box.y}),
                   b = p.transform().apply({box.right(), box.bottom()});
        return RectF{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    }());
    // Must follow the clip, whose box is measured in the sprite's unturned frame.
    Turned turned(p, direction);
    // In the turned frame x runs along the push, so a mostly vertical push swaps the sides. A
    // panel 2 wide and 6 high, pushing up, has length 6 and width 2: size 0.24, 8 chevrons along
    // and 2 rows.
    const bool across = std::fabs(direction.x) < 0.5f;
    const float length = across ? s.size.y : s.size.x, width = across ? s.size.x : s.size.y;
    const float size = std::clamp(width * 0.12f, 0.12f, 0.3f);
    // At least 1, since the spacing below divides by it; the caps of 30 bound the drawing at 900
    // chevrons.
    const int along = std::max(1, static_cast<int>(std::min(30.0f, length / (size * 3.0f))));
    const int rows = std::max(1, static_cast<int>(std::min(30.0f, width / (size * 3.0f))));
    for (int i = 0; i < along; ++i)
        for (int j = 0; j < rows; ++j) {
            const Vec2 at{
                -length * 0.5f + length * (static_cast<float>(i) + 0.5f) / static_cast<float>(along),
                -width * 0.5f + width * (static_cast<float>(j) + 0.5f) / static_cast<float>(rows)};
            chevron(p, at, size, size * 0.4f, Palette::White.withAlpha(0.75f));
        }
}

void LiquidPropArt::drawPushField(Painter& p, const SpriteRenderer& s) {
    const float r = std::min(s.size.x, s.size.y) * 0.5f;
    const Color tint = Color::hex(0xC59BF2);
    p.fillSoftCircle({0.0f, 0.0f}, r, r * 0.25f, tint.withAlpha(0.25f));
    p.strokeCircle({0.0f, 0.0f}, r * 0.9f, r * 0.05f, tint.withAlpha(0.75f));
    p.strokeCircle({0.0f, 0.0f}, r * 0.35f, r * 0.05f, tint.withAlpha(0.6f));
    // Arrows from the centre outward.
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 45.0f;
        // Ends with each pass, so the angles don't add up.
        Turned turned(p, Vec2{1.0f, 0.0f}.rotated(a));
        // Shaft and tip stay between the two rings: the arrow runs from 0.45r to 0.79r.
        p.line({r * 0.45f, 0.0f}, {r * 0.72f, 0.0f}, r * 0.07f, Palette::White.withAlpha(0.8f));
        chevron(p, {r * 0.74f, 0.0f}, r * 0.1f, r * 0.06f, Palette::White.withAlpha(0.8f));
    }
}

void LiquidPropArt::drawRock(Painter& p, const SpriteRenderer& s, DynamicParticle::STATES state) {
    const float r = std::min(s.size.x, s.size.y) * 0.5f;
    // A lumpy outline: a few overlapping discs.
    const Vec2 lumps[4] = {
        {0.0f, 0.0f}, {-r * 0.35f, r * 0.2f}, {r * 0.3f, r * 0.22f}, {r * 0.1f, -r * 0.3f}};
    // Scales offsets and radii together about the centre, so a second, smaller call leaves the
    // first colour as an outline. The lumps reach about 0.9r at scale 1, inside the sprite.
    auto body = [&](float scale, Color color) {
        p.fillCircle(lumps[0], r * 0.78f * scale, color);
        for (int i = 1; i < 4; ++i) p.fillCircle(lumps[i] * scale, r * 0.5f * scale, color);
    };
    switch (state) {
        case DynamicParticle::STATES::WATER:
            body(1.0f, Color::hex(0x1F6FC2));
            body(0.84f, Palette::Water);
            p.fillEllipse({-r * 0.3f, r * 0.35f}, {r * 0.18f, r * 0.1f}, Palette::White, 30.0f);
            return;
        case DynamicParticle::STATES::GAS:
            p.fillSoftCircle({0.0f, 0.0f}, r, r * 0.4f, Palette::Gas.withAlpha(0.9f));
            p.fillSoftCircle({-r * 0.2f, r * 0.2f}, r * 0.5f, r * 0.3f, Palette::White.withAlpha(0.8f));
            return;
        default:
            // Reaches 1.2r, past the sprite's own bounds.
            p.fillSoftCircle({0.0f, 0.0f}, r * 1.2f, r * 0.5f, Palette::LavaGlow.withAlpha(0.35f));
            body(1.0f, Color::hex(0x4A1A12));
            body(0.86f, Color::hex(0x7A2A18));
            // Glowing cracks through the crust and a hot heart.
            p.line({-r * 0.5f, r * 0.1f}, {-r * 0.05f, -r * 0.05f}, r * 0.12f, Palette::Lava);
            p.line({-r * 0.05f, -r * 0.05f}, {r * 0.35f, r * 0.3f}, r * 0.1f, Palette::Lava);
            p.line({-r * 0.05f, -r * 0.05f}, {r * 0.1f, -r * 0.5f}, r * 0.09f, Palette::Lava);
            // Covers the point where the three cracks meet, so it has to come after them.
            p.fillCircle({-r * 0.05f, -r * 0.05f}, r * 0.16f, Palette::LavaGlow);
            p.fillEllipse({-r * 0.35f, r * 0.45f}, {r * 0.16f, r * 0.08f}, Palette::White.withAlpha(0.35f),
                          25.0f);
            return;
    }
}
