/*
 * Paints the props from plain shapes laid out around the middle of the sprite. Fruit and the ring
 * are designed about one unit across and scaled by the sprite's shorter side; wood, spikes, bones
 * and bamboo are laid out from its half size, so they stretch without distorting their details,
 * and a broken piece follows the outline it is given. Shapes are worked out anew on each draw,
 * with motion taken from the engine clock or the object's Animator. Most shapes are inked first
 * and tinted or lit afterwards, so the order of calls is the layering.
 */
#include "characters/PropArt.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/CartoonInk.hpp"
#include "art/Palette.hpp"
#include "engine/Engine.hpp"
#include "engine/GameObject.hpp"
#include "engine/animation/Animator.hpp"
#include "render/Painter.hpp"

namespace {
constexpr float kPi = 3.14159265358979f;

// However big a prop is made, its details stay a bounded number of shapes: past `most`
// repeats they spread out instead of multiplying.
constexpr int kMostRepeats = 96;

// For loops that walk along a length. A length of 24 at a step of 0.12 would take 200 steps; the
// result is 24 / 96 = 0.25, which gives about 96.
float stepFor(float length, float step, int most = kMostRepeats) {
    return std::max(step, length / static_cast<float>(most));
}

// For parts that must fill a length exactly: the caller divides the length by this count. 1.0 at a
// step of 0.32 is 3.125 and gives 3. The result is at least 1, so that division is never by zero.
int countFor(float length, float step, int most = kMostRepeats) {
    return std::clamp(static_cast<int>(std::lround(length / step)), 1, most);
}

// The shorter side, so that art drawn one unit across fits inside a sprite that is not square.
float sizeOf(const SpriteRenderer& s) {
    return std::min(s.size.x, s.size.y);
}

// Stays a double until after the sine is taken, so the pulses keep their smoothness when the clock
// has run for long. Without an engine it is 0 and they stand still.
double clockTime() {
    return Engine::current() ? Engine::current()->clock().time : 0.0;
}

void stalk(Painter& p, Vec2 from, Vec2 to) {
    CartoonInk::limb(p, from, to, 0.07f, Palette::WoodDark, 0.025f);
}

void leaf(Painter& p, Vec2 at, float degrees, float size = 1.0f) {
    CartoonInk::ellipse(p, at, Vec2{0.2f, 0.09f} * size, Palette::Leaf, degrees, 0.025f);
    p.fillEllipse(at + Vec2{-0.02f, 0.02f} * size, Vec2{0.11f, 0.03f} * size, Palette::Leaf.lighter(0.35f),
                  degrees);
}

// A round fruit body: inked, lit from the top left, a shine spot.
void roundFruit(Painter& p, Vec2 c, Vec2 r, Color color) {
    CartoonInk::ellipse(p, c, r, color.darker(0.25f));
    // The lighter body is 0.93 of the size and shifted up and left by 0.06 of the radius. That
    // leaves a dark rim of 0.13 of the radius on the right and the bottom, but just 0.01 on the
    // left and the top.
    p.fillEllipse(c + Vec2{-r.x * 0.06f, r.y * 0.06f}, r * 0.93f, color);
    p.fillEllipse(c + Vec2{-r.x * 0.42f, r.y * 0.38f}, {r.x * 0.2f, r.y * 0.13f},
                  Palette::White.withAlpha(0.7f), 35.0f);
}

void apple(Painter& p) {
    const Color red = Palette::Fruit;
    CartoonInk::circle(p, {-0.14f, -0.02f}, 0.3f, red.darker(0.25f));
    CartoonInk::circle(p, {0.14f, -0.02f}, 0.3f, red.darker(0.25f));
    // Both lobes are inked before either is filled, so the fills cover the outlines where the
    // lobes cross; the ellipse below joins them into one body.
    p.fillCircle({-0.14f, 0.0f}, 0.28f, red);
    p.fillCircle({0.14f, 0.0f}, 0.28f, red);
    p.fillEllipse({0.0f, -0.05f}, {0.36f, 0.26f}, red);
    p.fillEllipse({-0.2f, 0.12f}, {0.07f, 0.045f}, Palette::White.withAlpha(0.75f), 35.0f);
    stalk(p, {0.0f, 0.22f}, {0.04f, 0.42f});
    leaf(p, {0.17f, 0.38f}, 25.0f);
}

void pear(Painter& p) {
    const Color green = Color::hex(0xC6D94A);
    CartoonInk::circle(p, {0.0f, -0.12f}, 0.33f, green.darker(0.3f));
    CartoonInk::circle(p, {0.0f, 0.18f}, 0.2f, green.darker(0.3f));
    p.fillCircle({0.0f, -0.11f}, 0.31f, green);
    p.fillCircle({0.0f, 0.18f}, 0.18f, green);
    // Fills the waist between the two circles, so the pear has one smooth side instead of a notch.
    p.fillEllipse({0.0f, 0.04f}, {0.22f, 0.15f}, green);
    p.fillEllipse({-0.13f, 0.0f}, {0.06f, 0.13f}, Palette::White.withAlpha(0.55f), -15.0f);
    stalk(p, {0.0f, 0.34f}, {0.05f, 0.48f});
    leaf(p, {0.18f, 0.45f}, 30.0f, 0.9f);
}

void cherries(Painter& p) {
    const Vec2 left{-0.18f, -0.16f}, right{0.18f, -0.2f}, top{0.05f, 0.38f};
    // The stalks start 0.16 above each cherry's middle, inside its 0.21 radius, and are drawn
    // first, so the fruit hides their lower ends.
    stalk(p, left + Vec2{0.0f, 0.16f}, top);
    stalk(p, right + Vec2{0.0f, 0.16f}, top);
    for (Vec2 c : {left, right}) roundFruit(p, c, {0.22f, 0.21f}, Palette::LavaDark);
    leaf(p, top + Vec2{0.16f, 0.02f}, 15.0f, 0.9f);
}

void orange(Painter& p) {
    const Color o = Color::hex(0xFFA62B);
    roundFruit(p, {0.0f, -0.03f}, {0.37f, 0.35f}, o);
    for (Vec2 d : {Vec2{0.12f, -0.1f}, Vec2{-0.05f, -0.2f}, Vec2{0.2f, 0.08f}, Vec2{-0.18f, -0.05f}})
        p.fillCircle(d, 0.018f, o.darker(0.2f));
    CartoonInk::circle(p, {0.0f, 0.31f}, 0.04f, Palette::Leaf.darker(0.2f), 0.02f);
    leaf(p, {0.14f, 0.36f}, 20.0f, 0.85f);
}

void strawberry(Painter& p) {
    const Color red = Color::hex(0xF03A47);
    const Vec2 berry[] = {{0.0f, -0.38f},  {0.2f, -0.26f}, {0.32f, -0.02f},  {0.3f, 0.16f},  {0.14f, 0.26f},
                          {-0.14f, 0.26f}, {-0.3f, 0.16f}, {-0.32f, -0.02f}, {-0.2f, -0.26f}};
    CartoonInk::polygon(p, berry, red);
    p.fillEllipse({-0.12f, 0.06f}, {0.07f, 0.1f}, Palette::White.withAlpha(0.45f), -20.0f);
    for (int i = 0; i < 9; ++i) {
        // Four seeds to a row, 0.12 apart, with the odd row moved by half a gap, 0.06, so that
        // they alternate. Nine seeds make rows of four, four and one.
        const float x = -0.18f + 0.12f * static_cast<float>(i % 4) + (i / 4 % 2) * 0.06f;
        const float y = 0.1f - 0.13f * static_cast<float>(i / 4);
        p.fillEllipse({x, y}, {0.016f, 0.024f}, Palette::Bow);
    }
    for (int k = 0; k < 5; ++k) {
        // The angles run from 200 to 340 degrees, the lower half of a circle, so the leaves hang
        // over the berry. The middle one, at 270, has its tip at (0, 0.24).
        const float a = (200.0f + 35.0f * k) * kPi / 180.0f;
        const Vec2 tip{std::cos(a) * 0.22f, 0.28f + std::sin(a) * 0.1f + 0.06f};
        const Vec2 sepal[] = {{tip.x * 0.2f, 0.3f}, tip, {tip.x * 0.2f + 0.06f, 0.27f}};
        CartoonInk::polygon(p, sepal, Palette::Leaf, 0.02f);
    }
    stalk(p, {0.0f, 0.3f}, {0.02f, 0.44f});
}

// The part of a segment inside a convex outline (false when none).
bool clipToOutline(Vec2& a, Vec2& b, std::span<const Vec2> outline) {
    float t0 = 0.0f, t1 = 1.0f;
    const Vec2 d = b - a;
    float area = 0.0f;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec2 p0 = outline[i], p1 = outline[(i + 1) % outline.size()];
        area += p0.x * p1.y - p1.x * p0.y;
    }
    // The sum is twice the signed area, and its sign tells which way round the points run. Using
    // it to flip the normals makes them point inward for either order.
    const float sign = area >= 0.0f ? 1.0f : -1.0f;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec2 p0 = outline[i], p1 = outline[(i + 1) % outline.size()];
        const Vec2 edge = p1 - p0;
        const Vec2 inward = Vec2{-edge.y, edge.x} * sign;
        const float num = (a - p0).dot(inward), den = d.dot(inward);
        // The segment runs parallel to this edge: it is either wholly on the outer side, so
        // nothing remains, or the edge does not limit it. An edge of zero length also comes here
        // and is passed over.
        if (std::fabs(den) < 1e-9f) {
            if (num < 0.0f) return false;
            continue;
        }
        // Example: from (-2, 0) with d = (4, 0), against a left edge at x = -0.5 facing right, num
        // is -1.5 and den 4, so t = 0.375 and the crossing is at -2 + 4 * 0.375 = -0.5. A positive
        // den means the segment is entering there, a negative one that it is leaving.
        const float t = -num / den;
        if (den > 0.0f)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    // `a` is overwritten on the next line, and `b` still has to be measured from the old start.
    const Vec2 start = a;
    a = start + d * t0;
    b = start + d * t1;
    return true;
}

Color woodColor(PropArt::Wood kind) {
    switch (kind) {
        case PropArt::Wood::Burnable:
            return Palette::WoodBurnable;
        case PropArt::Wood::Breakable:
            return Palette::WoodCrate;
        case PropArt::Wood::Click:
            return Palette::WoodLight;
    }
    return Palette::Wood;
}

// Grain: a few long wavy lines along the plank, the same for every plank of a size.
void grain(Painter& p, const RectF& r, Color color) {
    // One line for each full 0.16 of height, between 1 and 12: a height of 0.5 gives three, each
    // in the middle of its own third.
    const int lines = std::clamp(static_cast<int>(r.h / 0.16f), 1, 12);
    const float along = stepFor(r.w, 0.12f);
    for (int i = 0; i < lines; ++i) {
        const float y = r.y + r.h * (static_cast<float>(i) + 0.5f) / static_cast<float>(lines);
        std::vector<Vec2> pts;
        for (float x = r.x + 0.12f; x <= r.right() - 0.12f; x += along)
            pts.push_back({x, y + 0.018f * std::sin(x * 5.0f + static_cast<float>(i) * 2.0f)});
        // A line needs two points. A plank 0.3 wide has room for one between the 0.12 margins and
        // gets no line.
        if (pts.size() >= 2) p.polyline(pts, 0.018f, color);
    }
    // A knot or two.
    for (float x = r.x + 0.55f; x < r.right() - 0.3f; x += stepFor(r.w, 1.4f, 16)) {
        const Vec2 c{x, r.y + r.h * 0.5f + 0.04f * std::sin(x * 3.0f)};
        p.strokeCircle(c, 0.06f, 0.018f, color);
        p.fillEllipse(c, {0.025f, 0.018f}, color);
    }
}

void drawWood(Painter& p, const SpriteRenderer& s, PropArt::Wood kind) {
    const Vec2 h = s.size * 0.5f;
    const RectF body{-h.x, -h.y, s.size.x, s.size.y};
    // At most a quarter of the shorter side, so a thin plank keeps straight edges: one 0.3 thick
    // gets a radius of 0.075.
    const float radius = std::min(0.1f, std::min(h.x, h.y) * 0.5f);
    const Color wood = woodColor(kind);
    // The outline is a larger rectangle underneath, and its radius grows by the same amount as its
    // sides, so the rim is equally wide round the corners.
    p.fillRoundedRect(body.inflated(CartoonInk::kInk), radius + CartoonInk::kInk, Palette::FigureInk);
    p.fillGradientRoundedRect(body, radius, wood.lighter(0.12f), wood.darker(0.12f));
    // Planks: seams every ~0.45 units across the short side.
    const bool alongX = s.size.x >= s.size.y;
    const float across = alongX ? s.size.y : s.size.x;
    const int planks = countFor(across, 0.42f, 32);
    // Starts at 1 because seams lie between planks. A board 3 by 0.9 makes 0.9 / 0.42, rounded to
    // 2 planks, and gets one seam.
    for (int i = 1; i < planks; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(planks);
        if (alongX)
            p.line({-h.x + 0.03f, -h.y + f * s.size.y}, {h.x - 0.03f, -h.y + f * s.size.y}, 0.03f,
                   wood.darker(0.35f));
        else
            p.line({-h.x + f * s.size.x, -h.y + 0.03f}, {-h.x + f * s.size.x, h.y - 0.03f}, 0.03f,
                   wood.darker(0.35f));
    }
    // grain draws its lines along x, so an upright board, whose planks run along y, goes without.
    if (alongX) grain(p, body.inflated(-0.04f), wood.darker(0.18f));
    // Highlight along the top edge.
    p.fillRoundedRect({-h.x + 0.05f, h.y - 0.09f, s.size.x - 0.1f, 0.04f}, 0.02f,
                      Palette::White.withAlpha(0.3f));
    // Nails in the corners.
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) {
            const Vec2 c{sx * (h.x - 0.13f), sy * (h.y - 0.12f)};
            // Boards no more than 0.5 wide or 0.4 high get no nails, which would crowd their
            // corners.
            if (h.x > 0.25f && h.y > 0.2f) {
                p.fillCircle(c, 0.045f, Palette::MetalDark);
                p.fillCircle(c + Vec2{-0.01f, 0.01f}, 0.025f, Palette::Metal);
            }
        }
    const Vec2 centre{0.0f, 0.0f};
    switch (kind) {
        case PropArt::Wood::Burnable: {
            // A painted flame: this one burns.
            const float k = std::min(0.24f, std::min(h.x, h.y) * 0.75f);
            // Traces one closed teardrop of 24 points: at `a` = 0 it is at the tip, at pi at the
            // bottom. `up` falls from 1 to 0 in between, and the power of the half-angle sine
            // narrows the shape towards the tip. At scale 1 it reaches from -0.6 to 0.9 times `k`.
            // The term with `up * up` bends the tip sideways.
            auto flame = [&](float scale, float lift) {
                std::vector<Vec2> out;
                for (int i = 0; i < 24; ++i) {
                    const float a = 2.0f * kPi * static_cast<float>(i) / 24.0f;
                    const float up = (std::cos(a) + 1.0f) * 0.5f;
                    const float across = std::sin(a) * std::pow(std::fabs(std::sin(a * 0.5f)), 1.4f);
                    out.push_back({across * k * 0.85f * scale + 0.05f * k * up * up,
                                   -k * 0.6f + lift * k + up * k * 1.5f * scale});
                }
                return out;
            };
            // Three flames of falling size, each on top of the last; the small lift keeps their
            // feet inside one another.
            CartoonInk::polygon(p, flame(1.0f, 0.0f), Palette::LavaDark, 0.022f);
            p.fillPolygon(flame(0.68f, 0.05f), Palette::Flame);
            p.fillPolygon(flame(0.38f, 0.08f), Palette::FlameCore);
            break;
        }
        case PropArt::Wood::Breakable: {
            // A crack across it: this one breaks.
            const float w = std::min(h.x * 0.8f, 0.6f);
            const Vec2 crack[] = {{-w, h.y * 0.3f},
                                  {-w * 0.4f, -h.y * 0.1f},
                                  {-w * 0.1f, h.y * 0.35f},
                                  {w * 0.35f, -h.y * 0.25f},
                                  {w, h.y * 0.1f}};
            p.polyline(crack, 0.035f, wood.darker(0.5f));
            break;
        }
        case PropArt::Wood::Click: {
            // A pulsing tap target: this one breaks under a finger.
            const float beat = 0.5f + 0.5f * static_cast<float>(std::sin(clockTime() * 4.0));
            const float r = std::min(0.2f, std::min(h.x, h.y) * 0.7f);
            p.strokeCircle(centre, r * (1.0f + 0.25f * beat), 0.03f,
                           Palette::White.withAlpha(0.35f + 0.4f * (1.0f - beat)));
            p.fillCircle(centre, r * 0.55f, Palette::White.withAlpha(0.55f));
            p.fillCircle(centre, r * 0.3f, Palette::ButtonWarm);
            break;
        }
    }
}
}  // namespace

SpriteRenderer::Art PropArt::fruit(const std::string& kind) {
    // The starting value is also the fallback: a name that matches none of the tests below is
    // drawn as an apple.
    void (*draw)(Painter&) = apple;
    if (kind == "Pear") draw = pear;
    if (kind == "Cherry") draw = cherries;
    if (kind == "Orange") draw = orange;
    if (kind == "Strawberry") draw = strawberry;
    // Holds just a function pointer by value, so `kind` need not outlive this call.
    return [draw](Painter& p, const SpriteRenderer& s) {
        // A gentle bob of light: fruit should look worth taking.
        const float k = sizeOf(s);
        Painter::TransformScope scale(p, Affine2::scaling({k, k}));
        draw(p);
    };
}

void PropArt::ring(Painter& p, const SpriteRenderer& s) {
    const float k = sizeOf(s);
    Painter::TransformScope scale(p, Affine2::scaling({k, k}));
    const Vec2 c{0.0f, -0.1f};
    // The band is built from strokes on nearly the same circle: 0.15 of ink under 0.09 of metal
    // leaves an outline of 0.03 on both the inner and the outer side.
    p.strokeCircle(c, 0.28f, 0.15f, Palette::FigureInk);
    p.strokeCircle(c, 0.28f, 0.09f, Palette::Ring);
    p.strokeCircle(c + Vec2{-0.01f, 0.01f}, 0.3f, 0.025f, Palette::White.withAlpha(0.55f));
    p.strokeCircle(c, 0.25f, 0.02f, Palette::RingDark);
    // The stone in its setting.
    const Vec2 g{0.0f, 0.22f};
    CartoonInk::ellipse(p, g + Vec2{0.0f, -0.06f}, {0.1f, 0.05f}, Palette::RingDark, 0.0f, 0.025f);
    const Vec2 gem[] = {g + Vec2{-0.15f, 0.04f}, g + Vec2{-0.08f, 0.13f}, g + Vec2{0.08f, 0.13f},
                        g + Vec2{0.15f, 0.04f}, g + Vec2{0.0f, -0.12f}};
    // Drawn after the band and the setting, so the stone covers where they meet.
    CartoonInk::polygon(p, gem, Palette::Gem, 0.028f);
    const Vec2 facet[] = {g + Vec2{-0.08f, 0.12f}, g + Vec2{0.0f, 0.04f}, g + Vec2{-0.14f, 0.04f}};
    p.fillPolygon(facet, Palette::White.withAlpha(0.6f));
    // A twinkle that comes and goes.
    const float tw = 0.5f + 0.5f * static_cast<float>(std::sin(clockTime() * 3.0));
    p.fillStar(g + Vec2{0.13f, 0.15f}, 0.06f + 0.04f * tw, Palette::White.withAlpha(0.5f + 0.5f * tw), 0.3f,
               4);
}

void PropArt::spikes(Painter& p, const SpriteRenderer& s) {
    const Vec2 h = s.size * 0.5f;
    const float baseH = std::min(0.18f, s.size.y * 0.3f);
    const int count = countFor(s.size.x, 0.32f);
    // Dividing by the rounded count makes the stakes fill the width exactly: 1.0 wide gives three
    // of 0.333 each.
    const float w = s.size.x / static_cast<float>(count);
    // Sharpened stakes, each inked, lit down one side, tipped darker where they were cut.
    for (int i = 0; i < count; ++i) {
        const float x0 = -h.x + w * static_cast<float>(i);
        // Neighbouring tips lean opposite ways by 0.06 of a stake's width, which breaks up the
        // regular row.
        const float lean = (i % 2 == 0 ? -1.0f : 1.0f) * w * 0.06f;
        const Vec2 stake[] = {{x0 + w * 0.08f, -h.y + baseH * 0.5f},
                              {x0 + w * 0.92f, -h.y + baseH * 0.5f},
                              {x0 + w * 0.5f + lean, h.y}};
        CartoonInk::polygon(p, stake, Palette::WoodLight, 0.03f);
        const Vec2 side[] = {{x0 + w * 0.5f, -h.y + baseH * 0.5f},
                             {x0 + w * 0.92f, -h.y + baseH * 0.5f},
                             {x0 + w * 0.5f + lean, h.y}};
        p.fillPolygon(side, Palette::Wood.withAlpha(0.8f));
        const Vec2 tip[] = {{x0 + w * 0.5f + lean - w * 0.09f, h.y - s.size.y * 0.22f},
                            {x0 + w * 0.5f + lean + w * 0.09f, h.y - s.size.y * 0.22f},
                            {x0 + w * 0.5f + lean, h.y}};
        p.fillPolygon(tip, Palette::WoodDark);
    }
    const RectF base{-h.x, -h.y, s.size.x, baseH};
    // The base goes on last. The stakes start at half its height, so it covers their lower edges
    // and they look driven into it.
    p.fillRoundedRect(base.inflated(CartoonInk::kInk), baseH * 0.4f, Palette::FigureInk);
    p.fillGradientRoundedRect(base, baseH * 0.35f, Palette::Wood, Palette::WoodDark);
}

void PropArt::boulder(Painter& p, const SpriteRenderer& s) {
    const float r = sizeOf(s) * 0.5f;
    // A lumpy stone: a ring of bumps around a round body, so its roll shows.
    std::vector<Vec2> outline;
    for (int i = 0; i < 24; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / 24.0f;
        // The sines go round 5 and 9 whole times in a turn, so the outline meets itself without a
        // step. With other than whole numbers a notch would show at angle 0.
        const float bump = 1.0f + 0.045f * std::sin(a * 5.0f) + 0.025f * std::sin(a * 9.0f + 1.0f);
        outline.push_back({std::cos(a) * r * bump * 0.95f, std::sin(a) * r * bump * 0.95f});
    }
    CartoonInk::polygon(p, outline, Palette::RockDark, 0.04f);
    p.fillCircle({r * 0.04f, r * 0.05f}, r * 0.82f, Palette::Rock);
    p.fillEllipse({-r * 0.25f, r * 0.3f}, {r * 0.4f, r * 0.28f}, Palette::RockLight.withAlpha(0.8f), 30.0f);
    p.fillEllipse({-r * 0.35f, r * 0.45f}, {r * 0.12f, r * 0.07f}, Palette::White.withAlpha(0.55f), 30.0f);
    // Cracks and spots.
    const Vec2 crack[] = {{r * 0.15f, -r * 0.1f}, {r * 0.35f, -r * 0.3f}, {r * 0.3f, -r * 0.55f}};
    p.polyline(crack, 0.035f, Palette::RockDark);
    const Vec2 crack2[] = {{r * 0.35f, -r * 0.3f}, {r * 0.6f, -r * 0.25f}};
    p.polyline(crack2, 0.03f, Palette::RockDark);
    p.fillCircle({-r * 0.4f, -r * 0.35f}, r * 0.09f, Palette::RockDark.withAlpha(0.7f));
    p.fillCircle({r * 0.45f, r * 0.3f}, r * 0.06f, Palette::RockDark.withAlpha(0.6f));
    p.fillCircle({-r * 0.05f, -r * 0.55f}, r * 0.05f, Palette::RockDark.withAlpha(0.6f));
}

void PropArt::bone(Painter& p, const SpriteRenderer& s) {
    const Vec2 h = s.size * 0.5f;
    // A knob's radius is at most 0.55 of the half height and its middle lies 0.75 of that radius
    // off the axis, so a pair reaches 1.75 * 0.55 = 0.96 of the half height and stays inside the
    // sprite.
    const float knob = std::min(h.y * 0.55f, 0.14f);
    const float shaft = std::min(h.y * 0.5f, 0.11f);
    const Vec2 ends[] = {{-h.x + knob, 0.0f}, {h.x - knob, 0.0f}};
    CartoonInk::limb(p, ends[0], ends[1], shaft * 2.0f, Palette::Bone);
    for (const Vec2& e : ends)
        for (float dy : {-1.0f, 1.0f})
            CartoonInk::circle(p, e + Vec2{0.0f, dy * knob * 0.75f}, knob, Palette::Bone);
    // The shaft is painted again without ink, to wipe out the knobs' outlines where they cross it
    // and leave one continuous bone.
    p.line(ends[0], ends[1], shaft * 2.0f, Palette::Bone);
    p.line(ends[0] + Vec2{0.0f, shaft * 0.4f}, ends[1] + Vec2{0.0f, shaft * 0.4f}, shaft * 0.5f,
           Palette::White.withAlpha(0.55f));
    p.line(ends[0] - Vec2{0.0f, shaft * 0.6f}, ends[1] - Vec2{0.0f, shaft * 0.6f}, shaft * 0.4f,
           Palette::BoneShade.withAlpha(0.8f));
}

void PropArt::bamboo(Painter& p, const SpriteRenderer& s) {
    const Vec2 h = s.size * 0.5f;
    // A bounce squashes the poles and lets them spring back, wobbling.
    float squash = 0.0f;
    if (const Animator* a = s.getComponent<Animator>(); a && a->currentState() == "boing") {
        const float u = a->normalizedTime();
        // Three half waves that die away: it is 0 at both ends of the animation, so nothing jumps.
        // At `u` = 1/6 it is 0.183 and the poles are 0.817 of their height; at 1/2 it is -0.11 and
        // they stretch to 1.11.
        squash = std::sin(u * kPi * 3.0f) * (1.0f - u) * 0.22f;
    }
    // Moves the foot of the poles to the origin, scales and moves back, so they stay on the ground
    // while the top springs. They widen by 0.4 of what they lose in height.
    Painter::TransformScope spring(p, Affine2::translation({0.0f, -h.y}) *
                                          Affine2::scaling({1.0f + squash * 0.4f, 1.0f - squash}) *
                                          Affine2::translation({0.0f, h.y}));
    const int poles = countFor(s.size.x, 0.3f);
    const float w = s.size.x / static_cast<float>(poles);
    // Poles side by side, each with nodes, lit down the left.
    for (int i = 0; i < poles; ++i) {
        const float x = -h.x + w * (static_cast<float>(i) + 0.5f);
        // Every second pole is 0.06 shorter, so the tops do not form one straight line.
        const float top = h.y - (i % 2 == 0 ? 0.0f : 0.06f);
        const RectF pole{x - w * 0.42f, -h.y, w * 0.84f, top + h.y};
        p.fillRoundedRect(pole.inflated(CartoonInk::kInk), w * 0.3f, Palette::FigureInk);
        p.fillGradientRoundedRect(pole, w * 0.25f, Palette::BambooLight, Palette::Bamboo,
                                  GradientDirection::Horizontal);
        p.fillRect({x + w * 0.1f, -h.y + 0.02f, w * 0.25f, top + h.y - 0.04f},
                   Palette::BambooDark.withAlpha(0.35f));
        // The nodes stop 0.1 below the top, clear of the cut end drawn next.
        for (float y = -h.y + 0.3f; y < top - 0.1f; y += stepFor(s.size.y, 0.38f, 32))
            p.line({x - w * 0.42f, y}, {x + w * 0.42f, y}, 0.035f, Palette::BambooDark);
        p.fillEllipse({x, top - 0.02f}, {w * 0.36f, 0.045f}, Palette::BambooDark);
        p.fillEllipse({x, top - 0.015f}, {w * 0.26f, 0.025f}, Palette::BambooLight);
    }
    // A lashing of rope across the middle.
    p.fillRect({-h.x - 0.02f, -0.05f, s.size.x + 0.04f, 0.1f}, Palette::WoodDark);
    // Allows four times the usual limit, 384 strands, so the rope keeps its 0.1 spacing up to a
    // width of 38.4.
    for (float x = -h.x; x < h.x; x += stepFor(s.size.x, 0.1f, 4 * kMostRepeats))
        p.line({x, -0.05f}, {x + 0.06f, 0.05f}, 0.025f, Palette::Wood);
    // Two leaves sprouting at the side.
    CartoonInk::ellipse(p, {h.x + 0.05f, h.y * 0.5f}, {0.16f, 0.05f}, Palette::Leaf, 30.0f, 0.02f);
    CartoonInk::ellipse(p, {-h.x - 0.05f, h.y * 0.2f}, {0.14f, 0.045f}, Palette::Leaf, -35.0f, 0.02f);
}

SpriteRenderer::Art PropArt::wood(Wood kind) {
    return [kind](Painter& p, const SpriteRenderer& s) { drawWood(p, s, kind); };
}

// `outline` must be convex, as clipToOutline requires, and is in the sprite's own units.
void PropArt::woodPiece(Painter& p, const SpriteRenderer& s, std::span<const Vec2> outline) {
    CartoonInk::polygon(p, outline, s.fillColor, 0.03f);
    // Splintered grain across the piece, cut to its outline.
    float low = 1e9f, high = -1e9f;
    for (Vec2 v : outline) {
        low = std::min(low, v.y);
        high = std::max(high, v.y);
    }
    for (float y = low + 0.09f; y < high - 0.05f; y += stepFor(high - low, 0.14f, 16)) {
        // Starts as a line across x from -2 to 2, slightly sloped, and is then cut to the piece.
        // Grain on a piece reaching further than two units from its origin would end there.
        Vec2 a{-2.0f, y}, b{2.0f, y + 0.02f};
        if (clipToOutline(a, b, outline)) {
            // Pulled in by 0.03 at both ends to stay off the inked edge. Where the piece is
            // narrower than 0.06 the ends pass each other and no line is drawn.
            a.x += 0.03f;
            b.x -= 0.03f;
            if (b.x > a.x) p.line(a, b, 0.018f, s.fillColor.darker(0.2f));
        }
    }
    // The lit top edge of the piece.
    Vec2 a{-2.0f, high - 0.04f}, b{2.0f, high - 0.04f};
    // The same 0.03 comes off each end here, so more than 0.06 has to remain for the highlight to
    // have any length.
    if (clipToOutline(a, b, outline) && b.x - a.x > 0.06f)
        p.line(a + Vec2{0.03f, 0.0f}, b - Vec2{0.03f, 0.0f}, 0.025f, Palette::White.withAlpha(0.3f));
}
