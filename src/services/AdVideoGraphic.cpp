/*
 * Paints one frame of an animated advert straight from `seconds` and the current rectangle, so the
 * same time and size give the same picture and nothing is remembered between frames. Layers go
 * down back to front: gradient, rays, glow, title, juice, fruit, button. Heights are fractions of
 * the rectangle, while most other sizes scale with its width. fruit() paints one fruit, and draw()
 * works out where it is and how flat.
 */
#include "services/AdVideoGraphic.hpp"

#include <algorithm>
#include <cmath>

#include "art/Palette.hpp"
#include "render/Painter.hpp"
#include "ui/RectTransform.hpp"

namespace {
constexpr float kPi = 3.14159265f;

// Position and size are fractions of the width, so the row keeps its proportions on any screen;
// different phases, in radians, keep the fruits from bouncing in step.
struct Fruit {
    float x;      // of the width
    Color color;  // skin
    Color leaf;
    float size;   // of the width
    float phase;  // of the bounce
};

// `squash` widens the body and flattens it by the same share: 0.1 gives radii of 1.1r and 0.9r.
// The shadow, leaf and face use plain `r` and keep their shape.
void fruit(Painter& p, Vec2 c, float r, const Fruit& f, float squash) {
    p.fillEllipse(c + Vec2{0.0f, r * 1.05f}, {r * 0.9f, r * 0.18f}, Palette::Shadow);
    const Vec2 radii{r * (1.0f + squash), r * (1.0f - squash)};
    // The lighter ellipse on top is 94% of this one, which leaves a dark rim as the outline.
    p.fillEllipse(c, radii, f.color.darker(0.18f));
    p.fillEllipse(c + Vec2{0.0f, -r * 0.06f}, radii * 0.94f, f.color);
    p.fillEllipse(c + Vec2{-r * 0.38f, -r * 0.42f}, {r * 0.26f, r * 0.16f}, Palette::White.withAlpha(0.6f),
                  -30);
    p.fillEllipse(c + Vec2{r * 0.18f, -r * 1.02f}, {r * 0.34f, r * 0.14f}, f.leaf, -25);
    // A happy face.
    const float eye = r * 0.11f;
    p.fillCircle(c + Vec2{-r * 0.3f, -r * 0.05f}, eye, Palette::Ink);
    p.fillCircle(c + Vec2{r * 0.3f, -r * 0.05f}, eye, Palette::Ink);
    p.fillPie(c + Vec2{0.0f, r * 0.18f}, r * 0.3f, 0.0f, 180.0f, Palette::Ink);
    p.fillSoftCircle(c + Vec2{-r * 0.55f, r * 0.22f}, r * 0.14f, r * 0.08f, Palette::Dress.withAlpha(0.5f));
    p.fillSoftCircle(c + Vec2{r * 0.55f, r * 0.22f}, r * 0.14f, r * 0.08f, Palette::Dress.withAlpha(0.5f));
}
}  // namespace

void AdVideoGraphic::draw(Painter& p, RectTransform& rt) {
    const RectF r = rt.localRect();
    if (r.empty()) return;
    const float t = static_cast<float>(seconds);
    // Lengths below are written for a width of 1080: at 540 wide, `unit` is 0.5 and the 150 title
    // is drawn at 75.
    const float unit = r.w / 1080.0f;

    p.fillGradientRect(r, Color::hex(0x7B5CFF), Color::hex(0xFF7AC8));
    // Sun rays turning behind everything.
    const Vec2 sun{r.center().x, r.y + r.h * 0.36f};
    // The longer side exceeds the distance from the sun to the farthest corner, so the rays' outer
    // ends stay out of sight.
    const float reach = std::max(r.w, r.h);
    for (int i = 0; i < 14; ++i) {
        // The rays turn 12 degrees a second, a full turn in 30 seconds, and start about 25.7
        // degrees apart; each is 0.2 radians (about 11.5 degrees) wide, so the gaps are wider than
        // the rays.
        const float a0 = (t * 12.0f + i * 360.0f / 14.0f) * kPi / 180.0f;
        const float a1 = a0 + 0.2f;
        p.fillTriangle(sun, sun + Vec2{std::cos(a0), std::sin(a0)} * reach,
                       sun + Vec2{std::cos(a1), std::sin(a1)} * reach, Palette::White.withAlpha(0.1f));
    }
    p.fillSoftCircle(sun, 260.0f * unit, 160.0f * unit, Palette::MagicLight.withAlpha(0.55f));

    // The product's name, swinging a little.
    const float swing = std::sin(t * 2.2f) * 3.0f;
    {
        // Read right to left: move the sun to the origin, turn, move back, so the title swings
        // about the sun. The block ends the turn before the juice is drawn.
        Painter::TransformScope turn(
            p, Affine2::translation(sun) * Affine2::rotation(swing) * Affine2::translation(-sun));
        TextStyle title{.size = 150.0f * unit,
                        .bold = true,
                        .color = Palette::White,
                        .outline = 12.0f * unit,
                        .outlineColor = Color::hex(0x8E2F8C),
                        .shadowOffset = {0.0f, 12.0f * unit}};
        p.drawText("FRUIT", sun + Vec2{0.0f, -110.0f * unit}, title);
        title.color = Palette::Gold;
        p.drawText("SPLASH!", sun + Vec2{0.0f, 60.0f * unit}, title);
    }

    // Fruit bouncing on a wave of juice.
    const float floorY = r.y + r.h * 0.72f;
    p.fillRect({r.x, floorY + 60.0f * unit, r.w, r.bottom() - floorY}, Color::hex(0xFF9F1C));
    // At 1080 wide the circles stand 45 apart with radius 40, so they overlap into one unbroken
    // crest.
    for (int i = 0; i <= 24; ++i) {
        const float x = r.x + r.w * i / 24.0f;
        p.fillCircle({x, floorY + 64.0f * unit + std::sin(t * 3.0f + i * 0.9f) * 10.0f * unit}, 40.0f * unit,
                     Color::hex(0xFF9F1C));
    }
    const Fruit fruits[] = {{0.2f, Palette::Fruit, Palette::Leaf, 0.09f, 0.0f},
                            {0.5f, Color::hex(0xFFD23F), Palette::Leaf, 0.11f, 1.7f},
                            {0.8f, Color::hex(0x7BC950), Palette::DinoDark, 0.09f, 3.1f}};
    for (const Fruit& f : fruits) {
        const float bounce = std::abs(std::sin(t * 3.2f + f.phase));
        const float radius = f.size * r.w;
        // Flattening starts just above the floor and grows smoothly from 0 at a bounce of 0.18 to
        // 0.162 at 0, so the shape never jumps.
        const float squash = bounce < 0.18f ? (0.18f - bounce) * 0.9f : 0.0f;
        fruit(p, {r.x + r.w * f.x, floorY - radius - bounce * 240.0f * unit}, radius, f, squash);
    }

    // The install button every such ad has, pulsing.
    const float pulse = 1.0f + 0.05f * std::sin(t * 6.0f);
    const RectF button =
        RectF::fromCenter({r.center().x, r.y + r.h * 0.88f}, Vec2{560.0f, 150.0f} * unit * pulse);
    p.dropShadow(button, 60.0f * unit, 20.0f * unit);
    p.fillGradientRoundedRect(button, 70.0f * unit, Palette::ButtonPrimary.lighter(0.2f),
                              Palette::ButtonPrimary);
    p.drawText("PLAY FREE", button.center(),
               TextStyle{.size = 70.0f * unit * pulse,
                         .bold = true,
                         .color = Palette::White,
                         .shadowOffset = {0.0f, 5.0f * unit}});
}
