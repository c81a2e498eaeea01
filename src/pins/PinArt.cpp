#include "pins/PinArt.hpp"

#include <algorithm>
#include <cmath>

#include "art/Palette.hpp"
#include "engine/render/Painter.hpp"
#include "engine/render/SpriteArt.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace {
const Color kGold = Palette::PinHead;
const Color kGoldDeep = Palette::GoldDark;
const Color kGoldEdge = Palette::GoldDark.darker(0.35f);
const Color kShine = Palette::White.withAlpha(0.75f);

// Undoes a non-uniform scale of the sprite so that drawing happens in world-sized units.
struct WorldUnits {
    Vec2 size;  // the sprite's size in world units
    Painter::TransformScope scope;
    WorldUnits(Painter& p, const SpriteRenderer& s)
        : size{s.size.x * std::abs(s.transform().lossyScale().x),
               s.size.y * std::abs(s.transform().lossyScale().y)},
          scope(p, Affine2::scaling({1.0f / std::max(1e-4f, std::abs(s.transform().lossyScale().x)),
                                     1.0f / std::max(1e-4f, std::abs(s.transform().lossyScale().y))})) {}
};
}  // namespace

void PinArt::drawHeadShine(Painter& p, const SpriteRenderer& s) {
    const float r = std::min(s.size.x, s.size.y) * 0.5f;
    const float edge = SpriteArt::pixels(p, 4.0f);
    p.strokeCircle({0.0f, 0.0f}, r - edge * 0.5f, edge, kGoldEdge);
    // A pressed ring inside the knob, like the cap of a real pin.
    p.strokeCircle({0.0f, 0.0f}, r * 0.56f, r * 0.16f, kGoldDeep);
    p.strokeCircle({0.0f, r * 0.02f}, r * 0.56f, r * 0.05f, kGold.lighter(0.35f));
    p.fillEllipse({-r * 0.34f, r * 0.38f}, {r * 0.3f, r * 0.16f}, kShine, 35.0f);
    p.fillCircle({r * 0.38f, -r * 0.3f}, r * 0.07f, Palette::White.withAlpha(0.45f));
}

void PinArt::drawNeedle(Painter& p, const SpriteRenderer& s) {
    WorldUnits world(p, s);
    const Vec2 h = world.size * 0.5f;
    const RectF bar{-h.x, -h.y, world.size.x, world.size.y};
    const float radius = h.y;
    const float edge = SpriteArt::pixels(p, 3.0f);
    p.fillRoundedRect(bar, radius, kGoldEdge);
    p.fillGradientRoundedRect(bar.inflated(-edge), std::max(0.0f, radius - edge), kGold.lighter(0.2f),
                              kGoldDeep);
    // Polished: a bright streak along the upper half and a soft band below it.
    p.fillRoundedRect({-h.x + radius, h.y * 0.15f, world.size.x - 2 * radius, h.y * 0.42f}, h.y * 0.2f,
                      kShine);
    p.fillRoundedRect({-h.x + radius, -h.y * 0.6f, world.size.x - 2 * radius, h.y * 0.25f}, h.y * 0.1f,
                      kGoldDeep.darker(0.1f).withAlpha(0.5f));
}

void PinArt::drawTip(Painter& p, const SpriteRenderer& s) {
    WorldUnits world(p, s);
    const Vec2 h = world.size * 0.5f;
    const Vec2 outer[3] = {{h.x, h.y}, {h.x, -h.y}, {-h.x, 0.0f}};
    p.fillPolygon(outer, kGoldEdge);
    const float e = SpriteArt::pixels(p, 3.0f);
    const Vec2 inner[3] = {
        {h.x - e * 0.5f, h.y - e * 1.5f}, {h.x - e * 0.5f, -h.y + e * 1.5f}, {-h.x + e * 2.5f, 0.0f}};
    p.fillPolygon(inner, kGold);
    const Vec2 shine[3] = {{h.x - e, h.y * 0.55f}, {h.x - e, h.y * 0.15f}, {-h.x * 0.3f, h.y * 0.1f}};
    p.fillPolygon(shine, kShine);
}

void PinArt::drawArrow(Painter& p, const SpriteRenderer& s, bool pointsForward) {
    const Vec2 h = s.size * 0.5f;
    const float d = pointsForward ? 1.0f : -1.0f;
    // A fat arrow: a triangle head on a short shaft, white inside a dark rim.
    auto draw = [&](float inset, Color color) {
        p.fillTriangle({d * (h.x - inset * 1.6f), 0.0f}, {d * inset * 0.4f, h.y - inset * 1.6f},
                       {d * inset * 0.4f, -h.y + inset * 1.6f}, color);
        const float x0 = -d * (h.x - inset), x1 = d * h.x * 0.05f;
        p.fillRect({std::min(x0, x1), -h.y * 0.38f + inset, std::abs(x1 - x0), h.y * 0.76f - 2 * inset},
                   color);
    };
    const float e = SpriteArt::pixels(p, 5.0f);
    draw(0.0f, Palette::Ink.withAlpha(0.9f));
    draw(e, Palette::White);
}
