/*
 * Paints UI icons as layers of simple shapes, with draw() choosing the routine for an IconKind.
 * Lengths are fractions of the icon's size, so an icon scales as a whole, and y grows downwards.
 * Later shapes cover earlier ones, so the order of calls within a routine matters, and
 * neighbouring parts often overlap a little to leave no seam. Shades are derived from the colour
 * passed in, apart from the fixed gold, wood and white.
 */
#include "ui/IconPainter.hpp"

#include <vector>

#include "render/Painter.hpp"
#include "render/ShapePath.hpp"

namespace {
// Coins are gold and hammer handles wooden whatever colour the icon is asked for.
constexpr Color kGold = Color::hex(0xFFD23F);
constexpr Color kGoldDark = Color::hex(0xE09A1F);
constexpr Color kWood = Color::hex(0xC98A4B);
constexpr Color kWoodDark = Color::hex(0x85552B);
}  // namespace

namespace {
// Icon geometry is written in units of the icon's square, centred on (0, 0).
struct Grid {
    Vec2 c;
    float s;
    // Maps icon units to pixels: with c = (200, 200) and s = 100, (0.5, -0.5) becomes (250, 150),
    // the top right corner. It converts points only; widths and radii must be multiplied by s
    // separately.
    Vec2 operator()(float x, float y) const { return {c.x + x * s, c.y + y * s}; }
};

// Applied from right to left: c moves to the origin, the turn happens there, and c moves back, so
// c itself stays put.
Affine2 rotationAbout(Vec2 c, float degrees) {
    return Affine2::translation(c) * Affine2::rotation(degrees) * Affine2::translation(-c);
}
}  // namespace

// There is no default case: a kind without a case of its own draws nothing, as None does.
void IconPainter::draw(Painter& p, IconKind icon, Vec2 center, float size, Color color) {
    switch (icon) {
        case IconKind::None:
            return;
        case IconKind::Star:
            return star(p, center, size, color);
        case IconKind::Heart:
            return heart(p, center, size, color);
        case IconKind::Lightning:
            return lightning(p, center, size, color);
        case IconKind::Coin:
            return coin(p, center, size);
        case IconKind::Pause:
            return pause(p, center, size, color);
        case IconKind::Play:
            return play(p, center, size, color);
        case IconKind::Restart:
            return restart(p, center, size, color);
        case IconKind::Home:
            return home(p, center, size, color);
        case IconKind::ArrowLeft:
            return arrow(p, center, size, color, false);
        case IconKind::ArrowRight:
            return arrow(p, center, size, color, true);
        case IconKind::Lock:
            return lock(p, center, size, color);
        case IconKind::Hammer:
            return hammer(p, center, size, color);
        case IconKind::Share:
            return share(p, center, size, color);
        case IconKind::Check:
            return check(p, center, size, color);
        case IconKind::Close:
            return close(p, center, size, color);
        case IconKind::Gear:
            return gear(p, center, size, color);
        case IconKind::Plus:
            return plus(p, center, size, color);
        case IconKind::Music:
            return music(p, center, size, color);
        case IconKind::Sound:
            return sound(p, center, size, color);
        case IconKind::Gift:
            return gift(p, center, size, color);
        case IconKind::Cart:
            return cart(p, center, size, color);
    }
}

void IconPainter::star(Painter& p, Vec2 c, float s, Color color) {
    Vec2 centre = c + Vec2{0.0f, 0.04f * s};  // a star's weight sits low; lift it to look centred
    // The larger dark star goes first and shows as a rim around the 0.44 one.
    p.fillStar(centre, 0.52f * s, color.darker(0.3f), 0.5f);
    p.fillStar(centre, 0.44f * s, color, 0.5f);
    // The highlight's alpha is scaled by the colour's, so it fades along with the icon.
    p.fillStar(centre + Vec2{-0.04f * s, -0.06f * s}, 0.2f * s,
               color.lighter(0.35f).withAlpha(color.a * 0.7f), 0.5f);
}

void IconPainter::heart(Painter& p, Vec2 c, float s, Color color) {
    Grid g{c, s};
    p.fillCircle(g(-0.235f, -0.1f), 0.26f * s, color);
    p.fillCircle(g(0.235f, -0.1f), 0.26f * s, color);
    // The side corners lie just inside the two circles and the top corner lies where they overlap,
    // so the three shapes join without a gap.
    Vec2 kite[] = {g(-0.482f, -0.04f), g(0.0f, -0.12f), g(0.482f, -0.04f), g(0.0f, 0.44f)};
    p.fillPolygon(kite, color);
    p.fillCircle(g(-0.26f, -0.16f), 0.08f * s, Colors::White.withAlpha(0.45f * color.a));
}

// The second triangle is the first turned by 180 degrees about the centre; they overlap between y
// = -0.08 and 0.08, which joins the bolt.
void IconPainter::lightning(Painter& p, Vec2 c, float s, Color color) {
    Grid g{c, s};
    p.fillTriangle(g(0.18f, -0.5f), g(-0.28f, 0.08f), g(0.1f, 0.08f), color);
    p.fillTriangle(g(-0.1f, -0.08f), g(0.28f, -0.08f), g(-0.18f, 0.5f), color);
}

void IconPainter::coin(Painter& p, Vec2 c, float s) {
    // The same disc moved down by 0.04 peeks out below the coin as its thickness, so it has to be
    // drawn first.
    p.fillCircle(c + Vec2{0.0f, 0.04f * s}, 0.48f * s, kGoldDark.darker(0.15f));
    p.fillCircle(c, 0.48f * s, kGoldDark);
    // Leaves a dark rim of 0.48 - 0.4 = 0.08.
    p.fillCircle(c, 0.4f * s, kGold);
    p.strokeCircle(c, 0.31f * s, 0.045f * s, kGoldDark.withAlpha(0.7f));
    p.fillStar(c, 0.2f * s, kGoldDark, 0.5f);
    p.fillCircle(c + Vec2{-0.18f * s, -0.2f * s}, 0.07f * s, Colors::White.withAlpha(0.6f));
}

// The bars span -0.3 to -0.1 and 0.1 to 0.3, so the gap is as wide as a bar.
void IconPainter::pause(Painter& p, Vec2 c, float s, Color color) {
    Grid g{c, s};
    p.fillRoundedRect(RectF{g(-0.3f, -0.38f).x, g(-0.3f, -0.38f).y, 0.2f * s, 0.76f * s}, 0.06f * s, color);
    p.fillRoundedRect(RectF{g(0.1f, -0.38f).x, g(0.1f, -0.38f).y, 0.2f * s, 0.76f * s}, 0.06f * s, color);
}

void IconPainter::play(Painter& p, Vec2 c, float s, Color color) {
    Grid g{c, s};
    // The points reach further right than left so that the triangle's centroid, (-0.24 + 0.44 -
    // 0.24) / 3 = -0.01, falls almost on the centre.
    std::vector<Vec2> tri = {g(-0.24f, -0.4f), g(0.44f, 0.0f), g(-0.24f, 0.4f)};
    p.fillPolygon(tri, color);
    p.polyline(tri, 0.1f * s, color, true);  // round caps soften the corners
}

void IconPainter::restart(Painter& p, Vec2 c, float s, Color color) {
    float r = 0.3f * s;
    // Clockwise on screen from the right round to the top; the head points on clockwise.
    std::vector<Vec2> arc = ShapePath::arc(c, r, 0.0f, 265.0f, 40);
    p.polyline(arc, 0.13f * s, color, false, LineCap::Round);
    // The arc stops at 265 degrees, 5 short of the top at 270, and the head's base covers its end.
    Vec2 top = c + Vec2{0.0f, -r};
    p.fillTriangle(top + Vec2{0.22f * s, 0.0f}, top + Vec2{-0.02f * s, -0.19f * s},
                   top + Vec2{-0.02f * s, 0.19f * s}, color);
}

void IconPainter::home(Painter& p, Vec2 c, float s, Color color) {
    Grid g{c, s};
    Vec2 roof[] = {g(0.0f, -0.46f), g(0.48f, -0.04f), g(-0.48f, -0.04f)};
    p.fillPolygon(roof, color);
    p.polyline(roof, 0.08f * s, color, true);
    // The body starts at -0.1, above the roof's lower edge at -0.04, so the two overlap.
    Vec2 body = g(-0.32f, -0.1f);
    p.fillRoundedRect(RectF{body.x, body.y, 0.64f * s, 0.52f * s}, 0.06f * s, color);
    // The door ends level with the body: 0.1 + 0.32 = -0.1 + 0.52 = 0.42.
    Vec2 door = g(-0.1f, 0.1f);
    p.fillRoundedRect(RectF{door.x, door.y, 0.2f * s, 0.32f * s}, 0.06f * s, color.darker(0.4f));
}

void IconPainter::arrow(Painter& p, Vec2 c, float s, Color color, bool right) {
    // Mirrors the x values: the tip is at 0.18 for a right arrow and at -0.18 for a left one.
    float d = right ? 1.0f : -1.0f;
    Grid g{c, s};
    Vec2 chevron[] = {g(-0.14f * d, -0.34f), g(0.18f * d, 0.0f), g(-0.14f * d, 0.34f)};
    p.polyline(chevron, 0.17f * s, color, false, LineCap::Round);
}

void IconPainter::lock(Painter& p, Vec2 c, float s, Color color) {
    Grid g{c, s};
    // The shackle: a half ring with straight legs down into the body.
    std::vector<Vec2> shackle = {g(-0.2f, 0.0f), g(-0.2f, -0.16f)};
    // Sweeps from the left over the top to the right, starting at the end of the left leg, (-0.2,
    // -0.16), and ending above the right one.
    for (Vec2 v : ShapePath::arc(g(0.0f, -0.16f), 0.2f * s, 180.0f, 180.0f, 16)) shackle.push_back(v);
    shackle.push_back(g(0.2f, 0.0f));
    p.polyline(shackle, 0.1f * s, color.darker(0.15f), false, LineCap::Butt);
    // Drawn after the shackle: the body's top at -0.04 hides the flat leg ends at 0.
    Vec2 body = g(-0.34f, -0.04f);
    p.fillRoundedRect(RectF{body.x, body.y, 0.68f * s, 0.5f * s}, 0.1f * s, color);
    p.fillRoundedRect(RectF{body.x, body.y, 0.68f * s, 0.12f * s}, 0.06f * s, color.lighter(0.25f));
    // The keyhole: a disc with a wedge that widens downwards from its centre.
    p.fillCircle(g(0.0f, 0.17f), 0.075f * s, color.darker(0.5f));
    p.fillTriangle(g(0.0f, 0.17f), g(-0.05f, 0.33f), g(0.05f, 0.33f), color.darker(0.5f));
}

void IconPainter::hammer(Painter& p, Vec2 c, float s, Color color) {
    // The hammer is laid out upright; the scope turns what is drawn while `turn` lives, so it must
    // be a named variable that lasts to the end of the function.
    Painter::TransformScope turn(p, rotationAbout(c, 35.0f));
    Grid g{c, s};
    Vec2 handle = g(-0.065f, -0.18f);
    p.fillRoundedRect(RectF{handle.x, handle.y, 0.13f * s, 0.66f * s}, 0.06f * s, kWood);
    // The dark grip ends where the handle does: 0.5 + 0.16 = 0.66 of its length.
    p.fillRoundedRect(RectF{handle.x, handle.y + 0.5f * s, 0.13f * s, 0.16f * s}, 0.06f * s, kWoodDark);
    // The head goes over the handle, whose top at -0.18 lies under the head's lower edge at -0.16.
    Vec2 head = g(-0.36f, -0.46f);
    p.fillRoundedRect(RectF{head.x, head.y, 0.72f * s, 0.3f * s}, 0.07f * s, color);
    p.fillRoundedRect(RectF{head.x, head.y, 0.72f * s, 0.1f * s}, 0.05f * s, color.lighter(0.3f));
    // The striking face sticks out 0.02 beyond the head above, below and to the right.
    p.fillRoundedRect(RectF{head.x + 0.6f * s, head.y - 0.02f * s, 0.14f * s, 0.34f * s}, 0.05f * s,
                      color.darker(0.25f));
}

void IconPainter::share(Painter& p, Vec2 c, float s, Color color) {
    Grid g{c, s};
    Vec2 a = g(0.24f, -0.28f), b = g(-0.24f, 0.0f), d = g(0.24f, 0.28f);
    p.line(a, b, 0.08f * s, color);
    p.line(b, d, 0.08f * s, color);
    // The dots come after the lines and cover their ends.
    for (Vec2 v : {a, b, d}) p.fillCircle(v, 0.14f * s, color);
}

void IconPainter::check(Painter& p, Vec2 c, float s, Color color) {
    Grid g{c, s};
    // Listed from the short stroke's start through the low corner to the long stroke's end; one
    // polyline keeps the corner joined.
    Vec2 tick[] = {g(-0.32f, 0.02f), g(-0.09f, 0.25f), g(0.34f, -0.24f)};
    p.polyline(tick, 0.17f * s, color, false, LineCap::Round);
}

// Two diagonals of equal length that cross at the centre.
void IconPainter::close(Painter& p, Vec2 c, float s, Color color) {
    Grid g{c, s};
    p.line(g(-0.26f, -0.26f), g(0.26f, 0.26f), 0.16f * s, color);
    p.line(g(0.26f, -0.26f), g(-0.26f, 0.26f), 0.16f * s, color);
}

void IconPainter::gear(Painter& p, Vec2 c, float s, Color color) {
    for (int i = 0; i < 8; ++i) {
        // The teeth share one upright shape, turned in 8 steps of 45 degrees. Each scope ends with
        // its pass, so the angles do not add up.
        Painter::TransformScope turn(p, rotationAbout(c, 45.0f * i));
        p.fillRoundedRect(RectF{c.x - 0.09f * s, c.y - 0.48f * s, 0.18f * s, 0.22f * s}, 0.04f * s, color);
    }
    // The teeth reach in to 0.48 - 0.22 = 0.26, under the 0.34 disc, which ties them together.
    p.fillCircle(c, 0.34f * s, color);
    // The hub is a darker disc, not a hole, so the background does not show through.
    p.fillCircle(c, 0.13f * s, color.darker(0.45f));
}

void IconPainter::plus(Painter& p, Vec2 c, float s, Color color) {
    Grid g{c, s};
    p.line(g(0.0f, -0.3f), g(0.0f, 0.3f), 0.17f * s, color);
    p.line(g(-0.3f, 0.0f), g(0.3f, 0.0f), 0.17f * s, color);
}

void IconPainter::music(Painter& p, Vec2 c, float s, Color color) {
    Grid g{c, s};
    p.fillEllipse(g(-0.2f, 0.28f), {0.15f * s, 0.11f * s}, color, -20.0f);
    p.fillEllipse(g(0.24f, 0.18f), {0.15f * s, 0.11f * s}, color, -20.0f);
    p.line(g(-0.07f, 0.26f), g(-0.07f, -0.3f), 0.07f * s, color, LineCap::Butt);
    p.line(g(0.37f, 0.16f), g(0.37f, -0.4f), 0.07f * s, color, LineCap::Butt);
    // The beam's sides line up with the outer edges of the stems: 0.07 + 0.035 = 0.105 on the left
    // and 0.37 + 0.035 = 0.405 on the right.
    Vec2 beam[] = {g(-0.105f, -0.26f), g(-0.105f, -0.4f), g(0.405f, -0.5f), g(0.405f, -0.36f)};
    p.fillPolygon(beam, color);
}

void IconPainter::sound(Painter& p, Vec2 c, float s, Color color) {
    Grid g{c, s};
    // The box reaches to -0.18 and the cone starts at -0.22, so they overlap by 0.04.
    Vec2 box = g(-0.42f, -0.13f);
    p.fillRoundedRect(RectF{box.x, box.y, 0.24f * s, 0.26f * s}, 0.04f * s, color);
    Vec2 cone[] = {g(-0.22f, -0.13f), g(0.04f, -0.36f), g(0.04f, 0.36f), g(-0.22f, 0.13f)};
    p.fillPolygon(cone, color);
    // Two sound waves around the cone's mouth, from 45 degrees above to 45 below the horizontal.
    for (float r : {0.2f, 0.34f})
        p.polyline(ShapePath::arc(g(0.04f, 0.0f), r * s, -45.0f, 90.0f, 12), 0.07f * s, color, false,
                   LineCap::Round);
}

void IconPainter::gift(Painter& p, Vec2 c, float s, Color color) {
    Grid g{c, s};
    Color ribbon = kGold;
    // The bow is drawn first, so the lid covers its lower part.
    p.fillEllipse(g(-0.13f, -0.3f), {0.14f * s, 0.09f * s}, ribbon, -30.0f);
    p.fillEllipse(g(0.13f, -0.3f), {0.14f * s, 0.09f * s}, ribbon, 30.0f);
    Vec2 box = g(-0.36f, -0.06f), lid = g(-0.42f, -0.24f);
    p.fillRoundedRect(RectF{box.x, box.y, 0.72f * s, 0.5f * s}, 0.05f * s, color);
    p.fillRoundedRect(RectF{lid.x, lid.y, 0.84f * s, 0.2f * s}, 0.05f * s, color.lighter(0.15f));
    // The band runs over lid and box, from the lid's top at -0.24 to the box's bottom at 0.44.
    Vec2 band = g(-0.07f, -0.24f);
    p.fillRect(RectF{band.x, band.y, 0.14f * s, 0.68f * s}, ribbon);
}

void IconPainter::cart(Painter& p, Vec2 c, float s, Color color) {
    Grid g{c, s};
    // The handle ends at the basket's lower left corner, so the two parts meet.
    Vec2 handle[] = {g(-0.46f, -0.36f), g(-0.32f, -0.36f), g(-0.22f, 0.14f)};
    p.polyline(handle, 0.08f * s, color, false, LineCap::Round);
    Vec2 basket[] = {g(-0.3f, -0.22f), g(0.44f, -0.22f), g(0.34f, 0.14f), g(-0.22f, 0.14f)};
    p.fillPolygon(basket, color);
    // The chassis is a separate bar below the basket, with a gap between them; the wheels hang
    // under it.
    p.line(g(-0.22f, 0.22f), g(0.34f, 0.22f), 0.07f * s, color);
    p.fillCircle(g(-0.14f, 0.36f), 0.09f * s, color);
    p.fillCircle(g(0.28f, 0.36f), 0.09f * s, color);
}
