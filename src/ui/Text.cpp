/*
 * Draws a label by packing its settings into a TextStyle, then reducing the size of a single line
 * that is too wide before painting it.
 */
#include "ui/Text.hpp"

#include <algorithm>

#include "render/Painter.hpp"
#include "ui/RectTransform.hpp"

namespace {
constexpr float kSmallestShrink = 0.5f;

TextAlign horizontal(TextAnchor a) {
    // Relies on TextAnchor listing three columns per row: MiddleRight is 5, so 5 % 3 = 2 gives
    // Right, and 5 / 3 = 1 in vertical() gives Middle.
    switch (static_cast<int>(a) % 3) {
        case 0:
            return TextAlign::Left;
        case 1:
            return TextAlign::Center;
        default:
            return TextAlign::Right;
    }
}

TextVAlign vertical(TextAnchor a) {
    switch (static_cast<int>(a) / 3) {
        case 0:
            return TextVAlign::Top;
        case 1:
            return TextVAlign::Middle;
        default:
            return TextVAlign::Bottom;
    }
}
}  // namespace

TextStyle Text::style(float width) const {
    TextStyle s;
    s.size = fontSize;
    s.bold = bold;
    s.display = display;
    s.color = color;
    s.align = horizontal(alignment);
    s.valign = vertical(alignment);
    s.outline = outlineWidth;
    s.outlineColor = outlineColor;
    s.shadowOffset = shadow ? shadowOffset : Vec2{};
    s.shadowColor = shadowColor;
    s.wrapWidth = wrap ? width : 0.0f;
    return s;
}

void Text::draw(Painter& p, RectTransform& rt) {
    if (text.empty() || color.a <= 0.0f) return;
    RectF r = rt.localRect();
    TextStyle s = style(r.w);
    if (shrinkToFit && !wrap && r.w > 0.0f) {
        // The outline widens both sides. In an element 200 wide, a total of 250 scales by 0.8,
        // while 500 stops at 0.5 and still overhangs.
        float width = p.measureText(text, s).x + 2.0f * outlineWidth;
        if (width > r.w) s.size *= std::max(kSmallestShrink, r.w / width);
    }
    p.drawText(text, r, s);
}
