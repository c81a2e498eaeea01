/*
 * Paints pins, arrows, turn marks and a crate from plain shapes centred on the sprite's origin,
 * with dark rims laid down first and lighter parts over them. The needle and the tip draw inside a
 * WorldUnits scope, so that a stretched sprite keeps round ends and even rims; the others work in
 * the sprite's own units. Nothing is kept between calls, and the order of the shapes within each
 * method decides what stays visible.
 */
#include "pins/PinArt.hpp"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "art/Palette.hpp"
#include "render/Painter.hpp"
#include "render/SpriteArt.hpp"
#include "render/SpriteRenderer.hpp"

namespace {
const Color kGold = Palette::PinHead;
const Color kGoldDeep = Palette::GoldDark;
const Color kGoldEdge = Palette::GoldDark.darker(0.35f);
const Color kShine = Palette::White.withAlpha(0.75f);

// Undoes a non-uniform scale of the sprite so that drawing happens in world-sized units.
struct WorldUnits {
    Vec2 size;  // the sprite's size in world units
    Painter::TransformScope scope;
    // A sprite 1 unit wide at scale 4 gets size 4 and a drawing scale of 1/4, so a shape drawn 4
    // wide fits it exactly. The absolute values keep mirrored sprites positive, and the floor of
    // 1e-4 prevents a division by zero. The object has to live as long as the drawing that relies
    // on it.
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
    // A stroke lies half on each side of its radius, so the radius is pulled in by half the width
    // to keep the rim inside the sprite.
    p.strokeCircle({0.0f, 0.0f}, r - edge * 0.5f, edge, kGoldEdge);
    // A pressed ring inside the knob, like the cap of a real pin.
    p.strokeCircle({0.0f, 0.0f}, r * 0.56f, r * 0.16f, kGoldDeep);
    // The ring below spans 0.48 r to 0.64 r; this thin line, raised by 0.02 r, stays within it.
    p.strokeCircle({0.0f, r * 0.02f}, r * 0.56f, r * 0.05f, kGold.lighter(0.35f));
    p.fillEllipse({-r * 0.34f, r * 0.38f}, {r * 0.3f, r * 0.16f}, kShine, 35.0f);
    p.fillCircle({r * 0.38f, -r * 0.3f}, r * 0.07f, Palette::White.withAlpha(0.45f));
}

void PinArt::drawNeedle(Painter& p, const SpriteRenderer& s) {
    WorldUnits world(p, s);
    const Vec2 h = world.size * 0.5f;
    const RectF bar{-h.x, -h.y, world.size.x, world.size.y};
    // Half the height as corner radius makes each end a half circle.
    const float radius = h.y;
    const float edge = SpriteArt::pixels(p, 3.0f);
    p.fillRoundedRect(bar, radius, kGoldEdge);
    // Bar and radius shrink by the same edge, which keeps the rim even; on a very thin bar the
    // radius stops at zero instead of going negative.
    p.fillGradientRoundedRect(bar.inflated(-edge), std::max(0.0f, radius - edge), kGold.lighter(0.2f),
                              kGoldDeep);
    // Polished: a bright streak along the upper half and a soft band below it.
    p.fillRoundedRect({-h.x + radius, h.y * 0.15f, world.size.x - 2 * radius, h.y * 0.42f}, h.y * 0.2f,
                      kShine);
    // Like the streak, it starts and stops one radius from the ends to stay off the round caps: on
    // a bar of 4 by 0.4 it is 3.6 long.
    p.fillRoundedRect({-h.x + radius, -h.y * 0.6f, world.size.x - 2 * radius, h.y * 0.25f}, h.y * 0.1f,
                      kGoldDeep.darker(0.1f).withAlpha(0.5f));
}

void PinArt::drawTip(Painter& p, const SpriteRenderer& s) {
    WorldUnits world(p, s);
    const Vec2 h = world.size * 0.5f;
    const Vec2 outer[3] = {{h.x, h.y}, {h.x, -h.y}, {-h.x, 0.0f}};
    p.fillPolygon(outer, kGoldEdge);
    const float e = SpriteArt::pixels(p, 3.0f);
    // The sharp point at the left is pulled in by 2.5 e and the base by only 0.5 e, because a
    // narrow corner needs a larger inset to show a similar rim.
    const Vec2 inner[3] = {
        {h.x - e * 0.5f, h.y - e * 1.5f}, {h.x - e * 0.5f, -h.y + e * 1.5f}, {-h.x + e * 2.5f, 0.0f}};
    p.fillPolygon(inner, kGold);
    const Vec2 shine[3] = {{h.x - e, h.y * 0.55f}, {h.x - e, h.y * 0.15f}, {-h.x * 0.3f, h.y * 0.1f}};
    p.fillPolygon(shine, kShine);
}

void PinArt::drawArrow(Painter& p, const SpriteRenderer& s, bool pointsForward) {
    const Vec2 h = s.size * 0.5f;
    // Multiplies each x, so both directions share one shape, mirrored.
    const float d = pointsForward ? 1.0f : -1.0f;
    // A fat arrow: a triangle head on a short shaft, white inside a dark rim.
    auto draw = [&](float inset, Color color) {
        p.fillTriangle({d * (h.x - inset * 1.6f), 0.0f}, {d * inset * 0.4f, h.y - inset * 1.6f},
                       {d * inset * 0.4f, -h.y + inset * 1.6f}, color);
        // Mirroring swaps the left and right ends, hence the min and abs below. With h.x 1 and no
        // inset, the ends are -1 and 0.05 forward, 1 and -0.05 backward, and the width is 1.05
        // both times.
        const float x0 = -d * (h.x - inset), x1 = d * h.x * 0.05f;
        p.fillRect({std::min(x0, x1), -h.y * 0.38f + inset, std::abs(x1 - x0), h.y * 0.76f - 2 * inset},
                   color);
    };
    const float e = SpriteArt::pixels(p, 5.0f);
    draw(0.0f, Palette::Ink.withAlpha(0.9f));
    draw(e, Palette::White);
}

void PinArt::drawTurnMarks(Painter& p, const SpriteRenderer& s) {
    const float r = std::min(s.size.x, s.size.y) * 0.5f * 0.82f;
    const float e = SpriteArt::pixels(p, 4.0f);
    // An arc over the top turning one way and one under the bottom turning the other, each with
    // its arrow head, white inside a dark rim like the pin's arrows.
    auto arc = [&](float from, float to, float thickness, Color color) {
        std::vector<Vec2> points;
        constexpr int kSteps = 14;
        // The end is included: 14 steps give 15 points, so the line reaches the angle where the
        // arrow head sits.
        for (int i = 0; i <= kSteps; ++i) {
            const float a = (from + (to - from) * static_cast<float>(i) / kSteps) * 3.14159265f / 180.0f;
            points.push_back({r * std::cos(a), r * std::sin(a)});
        }
        p.polyline(points, thickness, color);
        const float end = to * 3.14159265f / 180.0f, side = to > from ? 1.0f : -1.0f;
        const Vec2 at{r * std::cos(end), r * std::sin(end)};
        // The tangent at the end of the arc, turned round when the angles fall, so that the head
        // points onward along the arc.
        const Vec2 along = Vec2{-std::sin(end), std::cos(end)} * side;
        const Vec2 out{std::cos(end), std::sin(end)};
        // Grows with the thickness, so the wider dark pass also leaves a rim around the white
        // head.
        const float head = thickness * 1.6f;
        p.fillTriangle(at + along * head, at + out * head * 0.9f, at - out * head * 0.9f, color);
    };
    for (auto [from, to] : {std::pair{35.0f, 145.0f}, std::pair{215.0f, 325.0f}}) {
        arc(from, to, r * 0.2f + e, Palette::Ink.withAlpha(0.85f));
        arc(from, to, r * 0.2f, Palette::White);
    }
}

void PinArt::drawCrate(Painter& p, const SpriteRenderer& s) {
    const Vec2 h = s.size * 0.5f;
    const RectF box{-h.x, -h.y, s.size.x, s.size.y};
    const float edge = SpriteArt::pixels(p, 4.0f);
    // At most 0.16 units, and less on a small crate: with a shorter half side of 0.4 the frame is
    // 0.12.
    const float frame = std::min(0.16f, std::min(h.x, h.y) * 0.3f);
    p.fillRoundedRect(box, frame * 0.6f, Palette::WoodDark.darker(0.25f));
    p.fillGradientRoundedRect(box.inflated(-edge), frame * 0.5f, Palette::Wood.lighter(0.1f), Palette::Wood);
    // Planks across the face, then the frame and a brace from corner to corner.
    const RectF inner = box.inflated(-frame);
    // About one plank per 0.35 units, from 1 to 40: an inner height of 1.4 gives 4 planks and 3
    // dividing lines. The upper limit is applied before the cast, so a huge height cannot overflow
    // the int.
    const int planks = std::max(1, static_cast<int>(std::min(40.0f, std::round(inner.h / 0.35f))));
    for (int i = 1; i < planks; ++i) {
        const float y = inner.y + inner.h * static_cast<float>(i) / static_cast<float>(planks);
        p.line({inner.x, y}, {inner.right(), y}, edge, Palette::WoodDark.withAlpha(0.6f), LineCap::Butt);
    }
    // Centred half a frame inside the box, this stroke fills the band between the box edge and the
    // planks.
    p.strokeRoundedRect(box.inflated(-frame * 0.5f), frame * 0.3f, frame, Palette::WoodDark);
    p.line({inner.x, inner.y}, {inner.right(), inner.bottom()}, frame * 0.8f, Palette::WoodDark,
           LineCap::Butt);
    for (Vec2 corner : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{-1, 1}, Vec2{1, 1}})
        p.fillCircle({corner.x * (h.x - frame * 0.5f), corner.y * (h.y - frame * 0.5f)}, frame * 0.22f,
                     Palette::StoneDark);
    // bottom() is the edge with the larger y, and y runs upward here, so this light strip lies
    // along the top of the crate.
    p.fillRoundedRect({box.x + frame, box.bottom() - frame * 0.9f, box.w - 2 * frame, frame * 0.3f},
                      frame * 0.1f, Palette::White.withAlpha(0.25f));
}
