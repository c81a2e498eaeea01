/*
 * Draws each shape twice, first a larger copy in the figure ink and then the fill over it, so the
 * outline is the part that sticks out from under the fill. The ink takes the fill's alpha, so a
 * part and its outline fade together. An `ink` of 0 or less skips the first pass.
 */
#include "art/CartoonInk.hpp"

#include <vector>

#include "art/Palette.hpp"
#include "render/Painter.hpp"

Color CartoonInk::inkColor() {
    return Palette::FigureInk;
}

void CartoonInk::circle(Painter& p, Vec2 centre, float radius, Color fill, float ink) {
    if (ink > 0.0f) p.fillCircle(centre, radius + ink, Palette::FigureInk.withAlpha(fill.a));
    p.fillCircle(centre, radius, fill);
}

void CartoonInk::ellipse(Painter& p, Vec2 centre, Vec2 radii, Color fill, float degrees, float ink) {
    if (ink > 0.0f)
        p.fillEllipse(centre, radii + Vec2{ink, ink}, Palette::FigureInk.withAlpha(fill.a), degrees);
    p.fillEllipse(centre, radii, fill, degrees);
}

// The stroke is centred on the edge and the fill then hides its inner half, hence twice the width:
// an ink of 0.035 strokes 0.07 and leaves 0.035 showing.
void CartoonInk::polygon(Painter& p, std::span<const Vec2> points, Color fill, float ink) {
    if (ink > 0.0f) p.strokePolygon(points, ink * 2.0f, Palette::FigureInk.withAlpha(fill.a));
    p.fillPolygon(points, fill);
}

void CartoonInk::limb(Painter& p, std::span<const Vec2> points, float width, Color fill, float ink) {
    if (ink > 0.0f) p.polyline(points, width + ink * 2.0f, Palette::FigureInk.withAlpha(fill.a));
    p.polyline(points, width, fill);
}

void CartoonInk::limb(Painter& p, Vec2 from, Vec2 to, float width, Color fill, float ink) {
    const Vec2 points[] = {from, to};
    limb(p, points, width, fill, ink);
}

// Must be called after the round part itself is drawn, or the part would cover it.
void CartoonInk::shadeBall(Painter& p, Vec2 centre, Vec2 radii, float light, float shade) {
    if (shade > 0.0f)
        p.fillEllipse(centre + Vec2{0.0f, -radii.y * 0.35f}, {radii.x * 0.85f, radii.y * 0.55f},
                      Palette::Black.withAlpha(shade));
    if (light > 0.0f)
        p.fillEllipse(centre + Vec2{-radii.x * 0.35f, radii.y * 0.4f}, {radii.x * 0.32f, radii.y * 0.2f},
                      Palette::White.withAlpha(light), 25.0f);
}
