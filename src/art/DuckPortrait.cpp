/*
 * Paints the duck back to front, from the shadow through tail, body and head to the beak, eye and
 * cheek, so the order of the calls decides what covers what. The plumage uses only `body` and a
 * darker shade of it, so a skin needs just that one colour. Positions and sizes are all scaled by
 * `s` to follow the element.
 */
#include "art/DuckPortrait.hpp"

#include <algorithm>

#include "art/Palette.hpp"
#include "render/Painter.hpp"
#include "ui/RectTransform.hpp"

void DuckPortrait::draw(Painter& p, RectTransform& rt) {
    const RectF r = rt.localRect();
    if (r.empty()) return;
    // Laid out on a 200 x 200 square centred in the element.
    const float s = std::min(r.w, r.h) / 200.0f;
    // The shorter side sets the scale: a 300 by 150 element gives 0.75, a square of 150 in its
    // middle.
    const Vec2 c = r.center();
    auto at = [&](float x, float y) { return c + Vec2{x * s, y * s}; };
    const Color shade = body.darker(0.14f);

    p.fillEllipse(at(0, 88), {70 * s, 10 * s}, Palette::Shadow.withAlpha(0.25f));
    // Body and tail.
    p.fillTriangle(at(-62, 20), at(-96, -14), at(-50, -10), shade);
    p.fillEllipse(at(-6, 44), {76 * s, 46 * s}, shade);
    p.fillEllipse(at(-6, 38), {72 * s, 42 * s}, body);
    p.fillEllipse(at(-22, 40), {34 * s, 20 * s}, shade, -14.0f);  // wing
    // Head.
    const Vec2 head = at(22, -34);
    // Slightly larger than the head and 4 lower, so the shade shows as a rim 6 deep at the bottom
    // and is hidden at the top.
    p.fillCircle(head + Vec2{0, 4 * s}, 50 * s, shade);
    p.fillCircle(head, 48 * s, body);
    p.fillCircle(head + Vec2{-18 * s, -20 * s}, 12 * s, Palette::White.withAlpha(0.5f));
    // A tuft on top.
    p.fillEllipse(head + Vec2{-6 * s, -50 * s}, {9 * s, 16 * s}, body, -20.0f);
    p.fillEllipse(head + Vec2{6 * s, -52 * s}, {7 * s, 13 * s}, body, 18.0f);
    // Beak.
    p.fillEllipse(head + Vec2{50 * s, 12 * s}, {30 * s, 13 * s}, Palette::Beak.darker(0.15f));
    p.fillEllipse(head + Vec2{48 * s, 6 * s}, {32 * s, 12 * s}, Palette::Beak);
    // Eye and cheek.
    const Vec2 eye = head + Vec2{18 * s, -10 * s};
    if (wink) {
        // y grows downward here, so -7 lifts the middle and the two strokes form an arch.
        p.line(eye + Vec2{-10 * s, 0}, eye + Vec2{0, -7 * s}, 5 * s, Palette::Ink);
        p.line(eye + Vec2{0, -7 * s}, eye + Vec2{10 * s, 0}, 5 * s, Palette::Ink);
    } else {
        p.fillCircle(eye, 10 * s, Palette::Ink);
        p.fillCircle(eye + Vec2{3 * s, -4 * s}, 3.5f * s, Palette::White);
    }
    p.fillSoftCircle(head + Vec2{8 * s, 18 * s}, 11 * s, 6 * s, Palette::Dress.withAlpha(0.45f));
}
