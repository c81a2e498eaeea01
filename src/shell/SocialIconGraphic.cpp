/*
 * Draws one of two marks centred in the rectangle, with every measure a share of its shorter side,
 * so a mark keeps its proportions in a box of any shape; an empty box draws nothing.
 */
#include "shell/SocialIconGraphic.hpp"

#include <algorithm>

#include "art/Palette.hpp"
#include "render/Painter.hpp"
#include "ui/RectTransform.hpp"

void SocialIconGraphic::draw(Painter& p, RectTransform& rt) {
    const RectF r = rt.localRect();
    const float s = std::min(r.w, r.h);
    if (s <= 0.0f) return;
    const Vec2 c = r.center();
    if (kind == Kind::Facebook) {
        p.drawText("f", c + Vec2{s * 0.04f, s * 0.02f},
                   TextStyle{.size = s * 0.78f,
                             .bold = true,
                             .color = Palette::White,
                             .shadowOffset = {0.0f, s * 0.03f},
                             .shadowColor = Color{0, 0, 0, 0.2f}});
        return;
    }
    // For s = 100 the camera frame is 56 wide with strokes of 7, and the ring in it has a radius
    // of 56 * 0.22 = 12.3.
    const float body = s * 0.56f;
    const RectF frame = RectF::fromCenter(c, {body, body});
    p.strokeRoundedRect(frame, body * 0.3f, s * 0.07f, Palette::White);
    p.strokeCircle(c, body * 0.22f, s * 0.07f, Palette::White);
    p.fillCircle(c + Vec2{body * 0.3f, -body * 0.3f}, s * 0.045f, Palette::White);
}
