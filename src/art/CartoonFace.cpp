/*
 * Draws the parts of cartoon faces, such as eyes, brows and mouths, and the effects around them,
 * through a Painter. Nothing is remembered between calls: movement comes from the time passed in,
 * and variety from a hash of the seed, so equal arguments give an equal picture. Shapes are
 * painted back to front, with outlines often made by a larger dark shape under the coloured one.
 * The y axis points up, and angles run counter-clockwise from the right.
 */
#include "art/CartoonFace.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/Palette.hpp"
#include "render/Painter.hpp"

namespace {
constexpr float kPi = 3.14159265358979f;

// The part above the next lower whole number, also below zero: -0.25 gives 0.75. Subtracting in
// double keeps the fraction of a large time exact enough for smooth movement.
float fract(double v) {
    return static_cast<float>(v - std::floor(v));
}

// A scattered but repeatable value from 0 to 1. Callers get variety from it without keeping random
// state, so a bubble keeps its size and pace from frame to frame.
float hash(float v) {
    return fract(std::sin(static_cast<double>(v) * 127.1 + 311.7) * 43758.5453);
}

// Returns segments + 1 points, both ends included. Unequal radii give a piece of an ellipse.
std::vector<Vec2> arc(Vec2 centre, Vec2 radii, float fromDegrees, float toDegrees, int segments) {
    std::vector<Vec2> out;
    for (int i = 0; i <= segments; ++i) {
        float a = (fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i) / segments) * kPi / 180.0f;
        out.push_back(centre + Vec2{std::cos(a) * radii.x, std::sin(a) * radii.y});
    }
    return out;
}
}  // namespace

float CartoonFace::blink(double time, float seed) {
    const float period = 2.8f + 1.6f * hash(seed);
    const double shifted = time + seed * 3.7;
    const float cycle = fract(shifted / period) * period;  // seconds into this cycle
    auto shut = [](float s) {
        constexpr float kBlink = 0.14f;
        if (s < 0.0f || s > kBlink) return 1.0f;
        float u = s / kBlink;
        // Halfway through, at 0.07 s, this is 0; at 0.035 s, u is 0.25 and the eye is half open.
        return std::fabs(2.0f * u - 1.0f);  // down and up again
    };
    // The first blink opens the cycle and is over at 0.14 s. The possible second one starts at
    // 0.22 s, so the two don't run into each other.
    float open = shut(cycle);
    // Every third cycle or so, a second quick blink.
    if (hash(static_cast<float>(std::floor(shifted / period)) + seed) > 0.66f)
        open = std::min(open, shut(cycle - 0.22f));
    return open;
}

void CartoonFace::eye(Painter& p, const Eye& e) {
    const Color ink = Palette::FigureInk;
    const float open = std::clamp(e.open, 0.0f, 1.0f);
    // Below this the white would be a sliver under its own outline, so a single curved line stands
    // in for the whole eye.
    if (open < 0.18f) {
        closedEye(p, e.centre + Vec2{0.0f, -e.radii.y * 0.15f}, e.radii.x, false);
        return;
    }
    // Only the height shrinks as the lid comes down; the width stays.
    const Vec2 r{e.radii.x, e.radii.y * open};
    p.fillEllipse(e.centre, r + Vec2{0.022f, 0.022f}, ink);
    p.fillEllipse(e.centre, r, Palette::EyeWhite);
    // The iris stays inside the white as it looks about.
    const Vec2 irisR = e.radii * e.irisScale;
    // The room is what the iris leaves free in the white, and 90 % of it is used. With a radius of
    // 0.2 and an iris scale of 0.6, the iris is 0.12 wide from its centre and look.x = 1 moves it
    // by 0.08 * 0.9 = 0.072.
    const Vec2 shift{e.look.x * (e.radii.x - irisR.x) * 0.9f, e.look.y * (e.radii.y - irisR.y) * 0.9f};
    // The vertical shift shrinks with the lid, and the iris height is capped just under that of
    // the white, so a half-shut eye doesn't show its iris through the lid.
    const Vec2 c = e.centre + Vec2{shift.x, shift.y * open};
    const Vec2 ir{irisR.x, std::min(irisR.y, r.y * 0.98f)};
    p.fillEllipse(c, ir, e.iris);
    p.fillEllipse(c + Vec2{0.0f, -ir.y * 0.25f}, ir * 0.62f, e.iris.lighter(0.22f));
    p.fillEllipse(c, ir * 0.5f, ink);
    // Two catch lights: they make the eye shine.
    p.fillCircle(c + Vec2{-ir.x * 0.38f, ir.y * 0.38f}, std::max(ir.x, 0.01f) * 0.36f, Palette::White);
    p.fillCircle(c + Vec2{ir.x * 0.36f, -ir.y * 0.38f}, std::max(ir.x, 0.01f) * 0.16f,
                 Palette::White.withAlpha(0.9f));
    // The upper lid line.
    p.polyline(arc(e.centre, r + Vec2{0.01f, 0.01f}, 20.0f, 160.0f, 12), 0.03f, ink);
    if (e.lashes) {
        // Lashes sit at the outer corner; `side` mirrors them for the other eye.
        const float side = e.outerIsRight ? 1.0f : -1.0f;
        const Vec2 root = e.centre + Vec2{side * r.x * 0.82f, r.y * 0.6f};
        p.line(root, root + Vec2{side * 0.055f, 0.035f}, 0.025f, ink);
        const Vec2 root2 = e.centre + Vec2{side * r.x * 0.45f, r.y * 0.92f};
        p.line(root2, root2 + Vec2{side * 0.035f, 0.05f}, 0.022f, ink);
    }
}

// A chevron: ">" when pointsRight, "<" otherwise.
void CartoonFace::squeezedEye(Painter& p, Vec2 c, float s, bool pointsRight) {
    const float d = pointsRight ? 1.0f : -1.0f;
    const Vec2 pts[] = {c + Vec2{-d * s * 0.6f, s * 0.55f}, c + Vec2{d * s * 0.6f, 0.0f},
                        c + Vec2{-d * s * 0.6f, -s * 0.55f}};
    p.polyline(pts, 0.035f, Palette::FigureInk);
}

void CartoonFace::crossedEye(Painter& p, Vec2 c, float s) {
    p.line(c + Vec2{-s, -s}, c + Vec2{s, s}, 0.035f, Palette::FigureInk);
    p.line(c + Vec2{-s, s}, c + Vec2{s, -s}, 0.035f, Palette::FigureInk);
}

// The ellipse's centre is moved against the bend, so the line stays near c. The happy arch peaks
// at 0.8s - 0.35s = 0.45s above it; the calm curve dips to 0.25s below.
void CartoonFace::closedEye(Painter& p, Vec2 c, float s, bool happy) {
    // Happy: an upward arch (^); calm: a soft downward curve.
    if (happy)
        p.polyline(arc(c + Vec2{0.0f, -s * 0.35f}, {s, s * 0.8f}, 20.0f, 160.0f, 10), 0.032f,
                   Palette::FigureInk);
    else
        p.polyline(arc(c + Vec2{0.0f, s * 0.35f}, {s, s * 0.6f}, 200.0f, 340.0f, 10), 0.032f,
                   Palette::FigureInk);
}

// A positive lift raises the inner end and lowers the outer one by 30 % of that, for a worried
// look; a negative one turns it into a frown. A lift of 0.05 puts the ends at +0.05 and -0.015.
void CartoonFace::brow(Painter& p, Vec2 c, float w, float lift, bool rightBrow, Color color) {
    const float inner = rightBrow ? -1.0f : 1.0f;  // the inner end points toward the nose
    const Vec2 in = c + Vec2{inner * w * 0.5f, lift};
    const Vec2 out = c + Vec2{-inner * w * 0.5f, -lift * 0.3f};
    // Raising the middle by 12 % of the width keeps the brow arched even without lift.
    const Vec2 mid = (in + out) * 0.5f + Vec2{0.0f, w * 0.12f};
    const Vec2 pts[] = {in, mid, out};
    p.polyline(pts, 0.035f, color);
}

// w is the nominal width and h half of it. Smile, Wavy and Flat are plain lines and ignore `open`;
// the other shapes grow taller with it.
void CartoonFace::mouth(Painter& p, Mouth shape, Vec2 c, float w, float open) {
    const Color ink = Palette::FigureInk;
    const float h = w * 0.5f;
    switch (shape) {
        case Mouth::Smile:
            // The lower part of an ellipse centred above c, so the corners turn up.
            p.polyline(arc(c + Vec2{0.0f, h * 0.6f}, {w * 0.5f, h}, 205.0f, 335.0f, 12), 0.03f, ink);
            break;
        case Mouth::Grin: {
            // An open smile: a half moon with a tongue.
            std::vector<Vec2> moon = arc(c, {w * 0.5f, h * (0.7f + 0.3f * open)}, 180.0f, 360.0f, 14);
            // The outline goes first: the fill then covers its inner half and leaves a clean rim.
            p.strokePolygon(moon, 0.05f, ink);
            p.fillPolygon(moon, Palette::Mouth);
            p.fillEllipse(c + Vec2{0.0f, -h * 0.5f}, {w * 0.25f, h * 0.22f}, Palette::Tongue);
            break;
        }
        case Mouth::Open:
        case Mouth::Shout: {
            // Open is the same shape at 70 %. With w = 1 and open = 1, Shout has radii 0.32 and
            // 0.55, Open 0.224 and 0.385.
            const float k = shape == Mouth::Shout ? 1.0f : 0.7f;
            const Vec2 r{w * 0.32f * k, h * (0.5f + 0.6f * open) * k};
            p.fillEllipse(c, r + Vec2{0.022f, 0.022f}, ink);
            p.fillEllipse(c, r, Palette::Mouth);
            p.fillEllipse(c + Vec2{0.0f, -r.y * 0.5f}, {r.x * 0.7f, r.y * 0.38f}, Palette::Tongue);
            break;
        }
        case Mouth::Small:
            p.fillEllipse(c, {w * 0.16f + 0.02f, h * (0.25f + 0.2f * open) + 0.02f}, ink);
            p.fillEllipse(c, {w * 0.16f, h * (0.25f + 0.2f * open)}, Palette::Mouth);
            break;
        case Mouth::Wavy: {
            std::vector<Vec2> pts;
            for (int i = 0; i <= 12; ++i) {
                float u = static_cast<float>(i) / 12.0f;
                // Three half waves across the width, so the line starts and ends at the height of
                // c.
                pts.push_back(c + Vec2{(u - 0.5f) * w, std::sin(u * kPi * 3.0f) * h * 0.22f});
            }
            p.polyline(pts, 0.03f, ink);
            break;
        }
        case Mouth::Flat:
            p.line(c + Vec2{-w * 0.3f, 0.0f}, c + Vec2{w * 0.3f, -h * 0.08f}, 0.03f, ink);
            break;
        case Mouth::Fangs: {
            std::vector<Vec2> moon = arc(c, {w * 0.5f, h * (0.5f + 0.5f * open)}, 180.0f, 360.0f, 14);
            p.strokePolygon(moon, 0.05f, ink);
            p.fillPolygon(moon, Palette::Mouth);
            // The teeth hang from the straight upper edge. At 0.3w from the middle even the least
            // open mouth is about 0.4h deep, so a tooth of 0.35h stays inside.
            for (float x : {-0.3f, 0.3f}) {
                const Vec2 tooth[] = {c + Vec2{x * w - w * 0.08f, 0.0f}, c + Vec2{x * w + w * 0.08f, 0.0f},
                                      c + Vec2{x * w, -h * 0.35f}};
                p.fillPolygon(tooth, Palette::Tooth);
            }
            break;
        }
    }
}

void CartoonFace::blush(Painter& p, Vec2 c, Vec2 r, float alpha) {
    // The larger radius sets the size, so the blush is round even when r is not.
    p.fillSoftCircle(c, std::max(r.x, r.y), std::max(r.x, r.y) * 0.6f, Palette::Blush.withAlpha(alpha));
}

// The points run clockwise from the tip. Each layer is scaled by alpha, so outline, water and
// shine fade together.
void CartoonFace::sweatDrop(Painter& p, Vec2 c, float s, float alpha) {
    const Vec2 drop[] = {c + Vec2{0.0f, s * 1.2f},        c + Vec2{s * 0.55f, -s * 0.1f},
                         c + Vec2{s * 0.4f, -s * 0.55f},  c + Vec2{0.0f, -s * 0.75f},
                         c + Vec2{-s * 0.4f, -s * 0.55f}, c + Vec2{-s * 0.55f, -s * 0.1f}};
    p.strokePolygon(drop, 0.04f, Palette::FigureInk.withAlpha(0.8f * alpha));
    p.fillPolygon(drop, Palette::WaterLight.withAlpha(alpha));
    p.fillEllipse(c + Vec2{-s * 0.18f, -s * 0.2f}, {s * 0.12f, s * 0.22f},
                  Palette::White.withAlpha(0.8f * alpha), -20.0f);
}

void CartoonFace::dizzyStars(Painter& p, Vec2 c, Vec2 radii, double time) {
    for (int i = 0; i < 3; ++i) {
        // Three stars a third of a turn apart circle at 4 radians per second, one round in about
        // 1.6 s.
        float a = static_cast<float>(time) * 4.0f + static_cast<float>(i) * 2.0f * kPi / 3.0f;
        Vec2 at = c + Vec2{std::cos(a) * radii.x, std::sin(a) * radii.y};
        float size = 0.08f + 0.025f * std::sin(a);  // nearer (below) is bigger
        // The larger dark star has the same turn as the gold one above it, so it shows as an even
        // outline.
        p.fillStar(at, size + 0.025f, Palette::FigureInk, 0.45f, 5, a * 40.0f);
        p.fillStar(at, size, Palette::Gold, 0.45f, 5, a * 40.0f);
    }
}

void CartoonFace::bubbles(Painter& p, Vec2 mouth, double time, float height, float seed) {
    for (int i = 0; i < 5; ++i) {
        const float period = 1.1f + 0.4f * hash(seed + static_cast<float>(i));
        // `life` runs from 0 to 1 and starts over. The hashed offset starts each bubble at another
        // point of its cycle, so they don't leave the mouth together.
        const float life = fract((time + hash(seed * 3.0f + static_cast<float>(i)) * period) / period);
        const float r = 0.035f + 0.05f * hash(seed + static_cast<float>(i) * 7.0f) * (0.5f + life);
        // The sine makes the bubble sway as it rises, and (i - 2) spreads the five evenly around
        // the mouth, from -0.04 to 0.04.
        const Vec2 at = mouth + Vec2{std::sin(life * 9.0f + static_cast<float>(i)) * 0.06f + (i - 2) * 0.02f,
                                     life * height};
        // Fades over the last 15 % of the way: a life of 0.94 gives 0.06 / 0.15 = 0.4. The bubble
        // is gone when it jumps back to the mouth.
        const float alpha = life < 0.85f ? 1.0f : (1.0f - life) / 0.15f;
        p.strokeCircle(at, r, 0.018f, Palette::Water.darker(0.2f).withAlpha(0.9f * alpha));
        p.fillCircle(at, r * 0.9f, Palette::Bubble.withAlpha(0.45f * alpha));
        p.fillCircle(at + Vec2{-r * 0.35f, r * 0.35f}, r * 0.28f, Palette::White.withAlpha(alpha));
    }
}

void CartoonFace::smoke(Painter& p, Vec2 at, double time, float height, float seed) {
    for (int i = 0; i < 4; ++i) {
        const float period = 1.4f + 0.5f * hash(seed + static_cast<float>(i));
        // The same looping scheme as in bubbles(), with four puffs that widen from 0.07 to 0.21 as
        // they rise.
        const float life = fract((time + hash(seed * 5.0f + static_cast<float>(i)) * period) / period);
        const float r = 0.07f + 0.14f * life;
        const Vec2 c =
            at + Vec2{std::sin(life * 5.0f + static_cast<float>(i) * 1.7f) * 0.12f + (i - 1.5f) * 0.08f,
                      life * height};
        // Fades in over the first sixth and out over the whole rise, so it is 0 at both ends and
        // the restart doesn't show. A life of 0.1 gives 0.65 * 0.9 * 0.6 = 0.35.
        const float alpha = 0.65f * (1.0f - life) * std::min(1.0f, life * 6.0f);
        p.fillSoftCircle(c, r, r * 0.5f, Palette::StoneDark.withAlpha(alpha));
        // The smaller, lighter puff is set up and to the left over the dark one, which gives the
        // smoke a lit side.
        p.fillSoftCircle(c + Vec2{-r * 0.2f, r * 0.2f}, r * 0.6f, r * 0.4f, Palette::Smoke.withAlpha(alpha));
    }
}
