#include "level/FurnitureArt.hpp"

#include <algorithm>
#include <cmath>

#include "art/Palette.hpp"
#include "render/Painter.hpp"
#include "render/SpriteArt.hpp"
#include "render/SpriteRenderer.hpp"

namespace {
// How many times a pattern of `step` repeats along `length`, at most a few thousand times.
int repeats(float length, float step) {
    constexpr float kMostRepeats = 4000.0f;
    const float n = std::ceil(length / step);
    return n > 0.0f ? static_cast<int>(std::min(n, kMostRepeats)) : 0;  // NaN too
}

void drawStalk(Painter& p, Vec2 from, Vec2 to) {
    p.line(from, to, 0.09f, Palette::WoodDark);
}

void drawLeaf(Painter& p, Vec2 at, float degrees) {
    p.fillEllipse(at, {0.24f, 0.11f}, Palette::Leaf, degrees);
    p.fillEllipse(at + Vec2{-0.03f, 0.03f}, {0.13f, 0.04f}, Palette::Leaf.lighter(0.3f), degrees);
}

void drawApple(Painter& p) {
    SpriteArt::drawShape(p, SpriteShape::Circle, {0.95f, 0.9f}, Palette::Fruit, 0.0f);
    drawStalk(p, {0.0f, 0.35f}, {0.05f, 0.6f});
    drawLeaf(p, {0.24f, 0.55f}, 25.0f);
}

void drawPear(Painter& p) {
    const Color pear = Color::hex(0xC6D94A);
    p.fillCircle({0.0f, -0.12f}, 0.44f, pear.darker(0.35f));
    p.fillCircle({0.0f, 0.25f}, 0.27f, pear.darker(0.35f));
    p.fillCircle({0.0f, -0.12f}, 0.39f, pear);
    p.fillCircle({0.0f, 0.25f}, 0.22f, pear);
    p.fillEllipse({-0.15f, 0.05f}, {0.08f, 0.16f}, Palette::White.withAlpha(0.5f), -20.0f);
    drawStalk(p, {0.0f, 0.42f}, {0.06f, 0.64f});
    drawLeaf(p, {0.25f, 0.58f}, 30.0f);
}

void drawCherries(Painter& p) {
    const Vec2 left{-0.24f, -0.2f}, right{0.24f, -0.26f}, top{0.08f, 0.5f};
    drawStalk(p, left + Vec2{0.0f, 0.2f}, top);
    drawStalk(p, right + Vec2{0.0f, 0.2f}, top);
    for (Vec2 c : {left, right}) {
        p.fillCircle(c, 0.3f, Palette::LavaDark.darker(0.3f));
        p.fillCircle(c, 0.26f, Palette::LavaDark);
        p.fillEllipse(c + Vec2{-0.09f, 0.1f}, {0.07f, 0.05f}, Palette::White.withAlpha(0.6f), 30.0f);
    }
    drawLeaf(p, top + Vec2{0.2f, 0.02f}, 15.0f);
}
}  // namespace

// Earth with a band of grass along its top edge, drawn in the sprite's own units (y up).
void FurnitureArt::drawGround(Painter& p, const SpriteRenderer& s) {
    Vec2 h = s.size * 0.5f;
    RectF body{-h.x, -h.y, s.size.x, s.size.y};
    float radius = std::min(0.25f, std::min(h.x, h.y));
    p.fillRoundedRect(body, radius, Palette::WallDark);
    float edge = SpriteArt::pixels(p, 5.0f);
    p.fillGradientRoundedRect(body.inflated(-edge), std::max(0.0f, radius - edge), Palette::WallDark,
                              Palette::Wall);
    // Pebbles in the earth, placed from the size so that every ground looks the same each run.
    // Counted, not stepped in floats, and capped: a step lost in a huge coordinate never ends.
    const int pebbles = repeats(s.size.x - 0.9f, 1.3f);
    for (int i = 0; i < pebbles; ++i) {
        float x = -h.x + 0.6f + 1.3f * static_cast<float>(i);
        float y = -h.y + std::fmod(std::fabs(x * 7.3f), std::max(0.4f, s.size.y - 0.9f)) + 0.25f;
        p.fillEllipse({x, y}, {0.16f, 0.1f}, Palette::WallDark.darker(0.1f));
    }
    float grass = std::min(0.45f, s.size.y * 0.45f);
    RectF turf{-h.x, h.y - grass, s.size.x, grass};
    p.fillRoundedRect(turf, std::min(radius, grass * 0.5f), Palette::Grass.darker(0.25f));
    p.fillRoundedRect(turf.inflated(-edge), std::min(radius, grass * 0.5f), Palette::Grass);
    const int tufts = repeats(s.size.x - 0.2f, 0.45f);
    for (int i = 0; i < tufts; ++i)
        p.fillCircle({-h.x + 0.2f + 0.45f * static_cast<float>(i), h.y - grass + 0.02f}, 0.14f,
                     Palette::Grass);
    p.fillRoundedRect({-h.x + edge, h.y - grass * 0.45f, s.size.x - 2 * edge, grass * 0.25f}, grass * 0.12f,
                      Palette::White.withAlpha(0.22f));
}

// A speech bubble with the hint's text and a tail pointing down.
void FurnitureArt::drawHintBubble(Painter& p, const SpriteRenderer& s, const std::string& text) {
    Vec2 h = s.size * 0.5f;
    RectF bubble{-h.x, -h.y, s.size.x, s.size.y};
    float radius = std::min(0.45f, h.y);
    p.dropShadow(bubble, radius, 0.3f, {0.0f, -0.12f});
    const Vec2 tail[3] = {{-0.35f, -h.y + 0.05f}, {0.35f, -h.y + 0.05f}, {0.0f, -h.y - 0.55f}};
    p.fillPolygon(tail, Palette::PanelEdge);
    p.fillRoundedRect(bubble, radius, Palette::PanelEdge);
    p.fillRoundedRect(bubble.inflated(-0.08f), radius - 0.08f, Palette::Panel);
    TextStyle style;
    style.size = 0.42f;
    style.bold = true;
    style.color = Palette::Ink;
    style.wrapWidth = s.size.x - 0.6f;
    // A text too long for its bubble stays inside it rather than spilling over the screen.
    const RectF inner = bubble.inflated(-0.08f);
    const Vec2 a = p.transform().apply({inner.x, inner.y}),
               b = p.transform().apply({inner.right(), inner.bottom()});
    Painter::ClipScope clip(
        p, {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)});
    p.drawText(text, bubble.inflated(-0.2f), style);
}

void FurnitureArt::drawFruit(Painter& p, TapFruitScript::Kind kind) {
    switch (kind) {
        case TapFruitScript::Kind::Pear:
            drawPear(p);
            return;
        case TapFruitScript::Kind::Cherry:
            drawCherries(p);
            return;
        case TapFruitScript::Kind::Apple:
            drawApple(p);
            return;
    }
}
