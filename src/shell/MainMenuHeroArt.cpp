/*
 * Paints the picture from back to front on every draw: glow, tank, water, pin and duck, then the
 * rim, shine and sparkles over them. draw() places the parts and hands each to a static helper;
 * tank(), water() and sparkles() work out their own scale from the rectangle they get, while pin()
 * and duck() are given their size. Nothing is kept between frames, as the duck's bob and the
 * sparkles' twinkle come straight from the unscaled clock.
 */
#include "shell/MainMenuHeroArt.hpp"

#include <algorithm>
#include <cmath>

#include "art/Palette.hpp"
#include "engine/Time.hpp"
#include "render/Painter.hpp"
#include "render/RectF.hpp"
#include "ui/RectTransform.hpp"

namespace {
// Both are in pixels of the 600 px layout and have to be multiplied by a unit before use.
constexpr float kGlassRadius = 64.0f;
constexpr float kGlassEdge = 14.0f;
}  // namespace

void MainMenuHeroArt::draw(Painter& p, RectTransform& rt) {
    const RectF r = rt.localRect();
    if (r.empty()) return;
    const float unit = std::min(r.w, r.h) / 600.0f;  // the picture is laid out for 600 px

    p.fillSoftCircle(r.center(), std::min(r.w, r.h) * 0.52f, 120.0f * unit, Palette::Cream.withAlpha(0.35f));

    // In a 600 by 600 element the glass is 520 by 540. tank() divides the width by that 520 to get
    // its unit, so a change to the side margins here needs a matching one there.
    const RectF glass{r.x + 40.0f * unit, r.y + 30.0f * unit, r.w - 80.0f * unit, r.h - 60.0f * unit};
    const float pinY = glass.y + glass.h * 0.46f;
    const float inner = kGlassEdge * unit;
    tank(p, glass);
    // The water begins 16% down the glass and its height is cut to end on the pin's centre line,
    // 46% down; the pin, drawn next, then covers the lower edge.
    water(p, {glass.x + inner, glass.y + glass.h * 0.16f, glass.w - 2 * inner,
              pinY - glass.y - glass.h * 0.16f});
    // The bar starts 6 px left of the glass and is 70 px longer than it, which puts the knob's
    // centre 64 px beyond the right side.
    pin(p, {glass.x - 6.0f * unit, pinY}, glass.w + 70.0f * unit, 34.0f * unit);
    // The duck waits, bobbing a little.
    const float bob = std::sin(static_cast<float>(Time::unscaledTime()) * 3.0f) * 6.0f * unit;
    // The feet rest 40 px above the inner edge, within the 70 px of grass that tank() painted, and
    // the sine shifts them by up to 6 px either way about every 2.1 s.
    duck(p, {glass.center().x - 30.0f * unit, glass.bottom() - inner - 40.0f * unit + bob}, 0.9f * unit);
    // The glass front: a rim and a shine drawn over everything inside.
    p.strokeRoundedRect(glass, kGlassRadius * unit, kGlassEdge * unit, Palette::Cream);
    p.fillRoundedRect({glass.x + 34.0f * unit, glass.y + 40.0f * unit, 18.0f * unit, glass.h * 0.3f},
                      9.0f * unit, Palette::White.withAlpha(0.55f));
    sparkles(p, r);
}

void MainMenuHeroArt::tank(Painter& p, const RectF& glass) {
    const float unit = glass.w / 520.0f;
    p.dropShadow(glass, kGlassRadius * unit, 30.0f * unit, {0.0f, 18.0f * unit});
    p.fillGradientRoundedRect(glass, kGlassRadius * unit, Color{1.0f, 1.0f, 1.0f, 0.62f},
                              Color{1.0f, 0.96f, 0.9f, 0.42f});
    // A grassy floor for the duck.
    const float floorH = 70.0f * unit;
    const RectF floor{glass.x + kGlassEdge * unit, glass.bottom() - floorH - kGlassEdge * unit * 0.5f,
                      glass.w - 2 * kGlassEdge * unit, floorH};
    p.fillGradientRoundedRect(floor, 30.0f * unit, Palette::Grass, Palette::Leaf);
    p.fillRoundedRect({floor.x, floor.y, floor.w, 14.0f * unit}, 7.0f * unit, Palette::Grass.lighter(0.25f));
}

void MainMenuHeroArt::water(Painter& p, const RectF& body) {
    // In the square layout the body is 492 px wide (520 less two 14 px edges), so the unit comes
    // out very close to 1.
    const float unit = body.w / 490.0f;
    const float drop = 26.0f * unit;
    // The flat block starts one drop below the top of the body, leaving that strip for the circles
    // that form the surface.
    p.fillGradientRoundedRect({body.x, body.y + drop, body.w, body.h - drop}, 12.0f * unit, Palette::Water,
                              Palette::Water.darker(0.18f));
    // A bumpy surface of drops, some catching the light.
    int i = 0;
    for (float x = body.x + drop; x <= body.right() - drop * 0.5f; x += drop * 1.55f, ++i) {
        // The lift cycles through 0, 0.45 and 0.15 of a drop. Neighbouring circles stand 1.55
        // radii apart, less than a diameter, so they overlap and leave no gap in the surface.
        const float lift = (i % 3 == 1) ? drop * 0.45f : (i % 3 == 2 ? drop * 0.15f : 0.0f);
        p.fillCircle({x, body.y + drop - lift + drop * 0.3f}, drop, Palette::Water);
        p.fillCircle({x - drop * 0.3f, body.y + drop * 0.8f - lift}, drop * 0.28f, Palette::WaterLight);
    }
    for (int k = 0; k < 6; ++k) {
        // Six lighter drops spread from 14% to 89% of the width. Their heights, between 35% and
        // 75%, come from the sine of the index rather than from random numbers, so they look
        // scattered but hold still from frame to frame.
        const float fx = body.x + body.w * (0.14f + 0.15f * k);
        const float fy = body.y + body.h * (0.55f + 0.2f * std::sin(k * 1.9f));
        p.fillCircle({fx, fy}, drop * (0.22f + 0.08f * (k % 2)), Palette::WaterLight.withAlpha(0.8f));
    }
}

void MainMenuHeroArt::pin(Painter& p, Vec2 from, float length, float thickness) {
    // The point passed in is the middle of the bar's left end, hence the shift up by half the
    // thickness.
    const RectF bar{from.x, from.y - thickness / 2, length, thickness};
    p.dropShadow(bar, thickness / 2, thickness * 0.4f, {0.0f, thickness * 0.25f});
    p.fillGradientRoundedRect(bar, thickness / 2, Palette::Metal, Palette::MetalDark);
    p.fillRoundedRect(
        {bar.x + thickness * 0.4f, bar.y + thickness * 0.18f, length - thickness, thickness * 0.22f},
        thickness * 0.11f, Palette::White.withAlpha(0.7f));
    // The golden knob the finger pulls.
    const Vec2 knob{bar.right(), from.y};
    const float radius = thickness * 1.25f;
    // Drawn before the knob and a little lower, so that only its dark lower edge shows.
    p.fillCircle(knob + Vec2{0.0f, thickness * 0.2f}, radius, Palette::GoldDark.darker(0.2f));
    p.fillRadialGradientCircle(knob, radius, Palette::Gold.lighter(0.3f), Palette::PinHead.darker(0.08f));
    p.strokeCircle(knob, radius * 0.62f, thickness * 0.14f, Palette::GoldDark);
    p.fillCircle(knob + Vec2{-radius * 0.35f, -radius * 0.38f}, radius * 0.22f,
                 Palette::White.withAlpha(0.8f));
}

void MainMenuHeroArt::duck(Painter& p, Vec2 feet, float size) {
    // Every part is an offset from the feet times this size, with negative y upwards. Order
    // matters: the darker copy of the body, head and beak goes first, and the lighter one, set
    // slightly higher, leaves a shaded rim below.
    const float s = size;
    const Color body = Palette::Duck;
    const Color shade = Palette::Duck.darker(0.12f);
    p.fillEllipse(feet + Vec2{0.0f, 4.0f * s}, {120.0f * s, 18.0f * s}, Palette::Shadow);
    p.fillEllipse(feet + Vec2{-10.0f * s, -70.0f * s}, {118.0f * s, 78.0f * s}, shade);
    p.fillEllipse(feet + Vec2{-10.0f * s, -78.0f * s}, {112.0f * s, 70.0f * s}, body);
    // Tail.
    p.fillTriangle(feet + Vec2{-112.0f * s, -92.0f * s}, feet + Vec2{-150.0f * s, -140.0f * s},
                   feet + Vec2{-96.0f * s, -128.0f * s}, body);
    // Wing.
    p.fillEllipse(feet + Vec2{-30.0f * s, -78.0f * s}, {58.0f * s, 36.0f * s}, shade, -12.0f);
    // Head.
    const Vec2 head = feet + Vec2{62.0f * s, -168.0f * s};
    p.fillCircle(head + Vec2{0.0f, 6.0f * s}, 66.0f * s, shade);
    p.fillCircle(head, 64.0f * s, body);
    p.fillCircle(head + Vec2{-20.0f * s, -24.0f * s}, 16.0f * s, Palette::White.withAlpha(0.45f));
    // Beak.
    p.fillEllipse(head + Vec2{66.0f * s, 14.0f * s}, {40.0f * s, 18.0f * s}, Palette::Beak.darker(0.15f));
    p.fillEllipse(head + Vec2{64.0f * s, 6.0f * s}, {42.0f * s, 17.0f * s}, Palette::Beak);
    // Eye and cheek.
    p.fillCircle(head + Vec2{22.0f * s, -10.0f * s}, 13.0f * s, Palette::Ink);
    p.fillCircle(head + Vec2{26.0f * s, -15.0f * s}, 4.5f * s, Palette::White);
    p.fillSoftCircle(head + Vec2{12.0f * s, 24.0f * s}, 14.0f * s, 8.0f * s, Palette::Dress.withAlpha(0.45f));
}

void MainMenuHeroArt::sparkles(Painter& p, const RectF& area) {
    // Positions are fractions of the area, so the sparkles keep to its edges whatever its shape;
    // sizes are layout pixels and follow the smaller side.
    struct Spark {
        float x, y, size, turn;
    };
    const Spark sparks[] = {{0.05f, 0.12f, 34, 10},
                            {0.96f, 0.2f, 26, -8},
                            {0.9f, 0.9f, 30, 15},
                            {0.08f, 0.78f, 22, 0},
                            {0.5f, 0.02f, 20, 20}};
    const float unit = std::min(area.w, area.h) / 600.0f;
    const float now = static_cast<float>(Time::unscaledTime());
    int i = 0;
    for (const Spark& s : sparks) {
        // Each sparkle twinkles in its own beat: it swells, turns a little and shines.
        const float beat = 0.5f + 0.5f * std::sin(now * 2.6f + 1.7f * static_cast<float>(i++));
        // The beat runs from 0 to 1, so at a unit of 1 a size of 34 swells between 25.5 and 39.1.
        const float size = s.size * unit * (0.75f + 0.4f * beat);
        const float turn = s.turn + beat * 18.0f;
        const Vec2 at{area.x + area.w * s.x, area.y + area.h * s.y};
        p.fillSoftCircle(at, size * 1.1f, size * 0.8f, Palette::White.withAlpha(0.35f * beat));
        // The white star is 15% larger than the gold one drawn over it and shows as a pale
        // outline.
        p.fillStar(at, size * 1.15f, Palette::White.withAlpha(0.7f), 0.42f, 5, turn);
        p.fillStar(at, size, Palette::Gold, 0.42f, 5, turn);
    }
}
