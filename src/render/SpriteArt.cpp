/*
 * Paints the sprite shapes in layers: a darkened full-size shape goes down first, then smaller and
 * lighter ones over it, so the uncovered rim reads as the edge. Callers choose between the shaded
 * look of drawShape() and the single-colour, grown outline of drawSilhouette(). Both work in world
 * units around the origin, and rim widths meant in canvas pixels are converted through pixels()
 * first. Nothing is kept between calls; the result depends on the arguments and the painter's
 * current scale.
 */
#include "render/SpriteArt.hpp"

#include <algorithm>
#include <cmath>

#include "render/Painter.hpp"

namespace {
// Local rectangles are y up, so a "vertical" gradient runs from the bottom edge to the top one.
RectF centred(Vec2 size) {
    return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

void drawBlock(Painter& p, Vec2 size, Color fill, float radius) {
    RectF r = centred(size);
    // The rim is 5 pixels wide, but at most 18 % of the shorter side so that a small block keeps a
    // body. A 2 x 1 block at 50 pixels per unit gets min(0.1, 0.18) = 0.1 units.
    float edge = std::min(SpriteArt::pixels(p, 5.0f), std::min(size.x, size.y) * 0.18f);
    p.fillRoundedRect(r, radius, fill.darker(0.38f));
    RectF body = r.inflated(-edge);
    // Taking the rim off the radius keeps the inner and outer corners concentric; the floor of 0
    // covers a radius smaller than the rim.
    float inner = std::max(0.0f, radius - edge);
    p.fillGradientRoundedRect(body, inner, fill.darker(0.12f), fill.lighter(0.14f));
    // A glossy band along the top edge.
    float band = std::min(body.h * 0.32f, SpriteArt::pixels(p, 26.0f));
    // With y up, body.bottom() (y + h) is the upper edge, so the gloss is measured down from it.
    // Bodies of 10 pixels or less go without.
    if (body.h > SpriteArt::pixels(p, 10.0f)) {
        RectF gloss{body.x + edge, body.bottom() - band - edge * 0.5f, body.w - 2 * edge, band};
        p.fillRoundedRect(gloss, std::min(inner, band * 0.5f), Colors::White.withAlpha(0.22f));
    }
}

void drawBall(Painter& p, Vec2 radii, Color fill) {
    float r = std::min(radii.x, radii.y);
    p.fillEllipse({}, radii, fill.darker(0.35f));
    // The 20 % cap keeps both inner radii positive, however small the ball is on screen.
    float edge = std::min(SpriteArt::pixels(p, 5.0f), r * 0.2f);
    Vec2 inner{radii.x - edge, radii.y - edge};
    p.fillEllipse({}, inner, fill.darker(0.08f));
    p.fillSoftCircle({-0.15f * r, 0.2f * r}, 0.55f * r, 0.3f * r, fill.lighter(0.18f));
    p.fillEllipse({-0.36f * radii.x, 0.42f * radii.y}, {0.2f * r, 0.12f * r}, Colors::White.withAlpha(0.55f),
                  35.0f);
}
}  // namespace

float SpriteArt::pixels(const Painter& p, float px) {
    float scale = p.pixelScale();
    // At 50 pixels per unit, 5 pixels become 0.1 units. A scale of zero returns the count
    // unchanged instead of dividing by it.
    return scale > 0.0f ? px / scale : px;
}

void SpriteArt::drawShape(Painter& p, SpriteShape shape, Vec2 size, Color fill, float cornerRadius) {
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    switch (shape) {
        case SpriteShape::Box:
            drawBlock(p, size, fill, cornerRadius);
            break;
        case SpriteShape::Capsule:
            drawBlock(p, size, fill, std::min(size.x, size.y) * 0.5f);
            break;
        case SpriteShape::Circle: {
            float r = std::min(size.x, size.y) * 0.5f;
            drawBall(p, {r, r}, fill);
            break;
        }
        case SpriteShape::Ellipse:
            drawBall(p, size * 0.5f, fill);
            break;
        case SpriteShape::Triangle: {
            Vec2 h = size * 0.5f;
            const Vec2 outer[3] = {{-h.x, -h.y}, {h.x, -h.y}, {0.0f, h.y}};
            p.fillPolygon(outer, fill.darker(0.35f));
            float e = std::min(pixels(p, 5.0f), std::min(size.x, size.y) * 0.15f);
            // The sides slant, so the corners move in by more than e to leave a visible rim along
            // them. A 1 x 1 triangle with e = 0.05 has its inner base from -0.41 to 0.41 at y =
            // -0.45 and its tip at 0.39.
            const Vec2 inner[3] = {
                {-h.x + 1.8f * e, -h.y + e}, {h.x - 1.8f * e, -h.y + e}, {0.0f, h.y - 2.2f * e}};
            p.fillPolygon(inner, fill);
            break;
        }
        case SpriteShape::Star: {
            float r = std::min(size.x, size.y) * 0.5f;
            // By the angle rule of ShapePath::star, 180 degrees puts the first tip at 90, which is
            // +y and so up in these coordinates.
            p.fillStar({}, r, fill.darker(0.3f), 0.5f, 5, 180.0f);
            p.fillStar({0.0f, -r * 0.04f}, r * 0.78f, fill, 0.5f, 5, 180.0f);
            break;
        }
        case SpriteShape::Flat:
            p.fillRect(centred(size), fill);
            break;
        case SpriteShape::None:
            break;
    }
}

// `feather` softens the circle, the capsule and the default case; the star, ellipse and triangle
// are filled without it.
void SpriteArt::drawSilhouette(Painter& p, SpriteShape shape, Vec2 size, float cornerRadius, float grow,
                               Color color, float feather) {
    RectF r = centred(size).inflated(grow);
    switch (shape) {
        case SpriteShape::Star:
            p.fillStar({}, std::min(size.x, size.y) * 0.5f + grow, color, 0.5f, 5, 180.0f);
            break;
        case SpriteShape::Circle:
            p.fillSoftCircle({}, std::min(size.x, size.y) * 0.5f + grow, feather, color);
            break;
        case SpriteShape::Ellipse:
            p.fillEllipse({}, size * 0.5f + Vec2{grow, grow}, color);
            break;
        case SpriteShape::Capsule:
            // The radius comes from the grown rectangle, so the ends stay half circles at any
            // `grow`, and `cornerRadius` plays no part.
            p.fillSoftRoundedRect(r, std::min(r.w, r.h) * 0.5f, feather, color);
            break;
        case SpriteShape::Triangle: {
            Vec2 h = size * 0.5f;
            const Vec2 pts[3] = {
                {-h.x - grow, -h.y - grow}, {h.x + grow, -h.y - grow}, {0.0f, h.y + grow * 1.6f}};
            p.fillPolygon(pts, color);
            break;
        }
        // Box and Flat end here, and so does None, which drawShape() leaves blank but this method
        // fills.
        default:
            p.fillSoftRoundedRect(r, cornerRadius + grow, feather, color);
            break;
    }
}
