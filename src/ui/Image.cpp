/*
 * Paints a sprite back to front: shadow, darker lip, face, gloss, outline, then icon. draw()
 * settles the face rectangle and corner radius, and drawShape() paints the face it is handed, so
 * the fill cut and the lip have to be applied before that call. The tint scope opened in draw()
 * stays in force across both, which is how the color reaches each layer.
 */
#include "ui/Image.hpp"

#include <algorithm>

#include "render/Painter.hpp"
#include "ui/IconPainter.hpp"
#include "ui/RectTransform.hpp"

namespace {
// Half the shorter side is the largest radius: a 200 x 80 circle shape gets 40 and becomes a pill,
// and a cornerRadius of 60 is cut to 40 there.
float radiusFor(const Sprite& s, const RectF& r) {
    float half = std::min(r.w, r.h) * 0.5f;
    switch (s.shape) {
        case ImageShape::Circle:
            return half;
        case ImageShape::RoundedRect:
            return std::clamp(s.cornerRadius, 0.0f, half);
        default:
            return 0.0f;
    }
}
}  // namespace

void Image::draw(Painter& p, RectTransform& rt) {
    RectF r = rt.localRect();
    if (r.empty() || color.a <= 0.0f) return;
    Painter::TintScope tint(p, color);
    RectF face = r;
    // The radius is worked out from the cut face: a 200 x 40 pill at fillAmount 0.1 is 20 wide, so
    // its radius drops from 20 to 10.
    face.w = r.w * std::clamp(fillAmount, 0.0f, 1.0f);
    if (sprite.shape != ImageShape::None && face.w > 0.0f) {
        float radius = radiusFor(sprite, face);
        if (sprite.shadow)
            p.dropShadow(face, radius, sprite.shadowBlur, sprite.shadowOffset, sprite.shadowColor);
        if (sprite.bevel > 0.0f && sprite.bevel < face.h) {
            // The lip is the whole shape in a darker tone; the face sits on it, lifted.
            Color base = sprite.gradient ? sprite.gradientBottom : sprite.fill;
            if (radius > 0.0f)
                p.fillRoundedRect(face, radius, base.darker(0.32f));
            else
                p.fillRect(face, base.darker(0.32f));
            face.h -= sprite.bevel;
            // The shorter face needs its radius fitted again: 100 x 40 with radius 20 and bevel 8
            // leaves a height of 32 and a radius of 16.
            radius = std::min(radius, std::min(face.w, face.h) * 0.5f);
        }
        drawShape(p, face, radius);
    }
    if (sprite.icon != IconKind::None) {
        // With a shape the icon centres on the face left by the fill and the lip, so it sits half
        // the bevel higher; without one it ignores fillAmount.
        RectF box = sprite.shape == ImageShape::None ? r : face;
        float size = std::min(box.w, box.h) * sprite.iconSize;
        IconPainter::draw(p, sprite.icon, box.center() + sprite.iconOffset, size, sprite.iconColor);
    }
}

void Image::drawShape(Painter& p, const RectF& face, float radius) const {
    const Sprite& s = sprite;
    if (s.gradient) {
        if (radius > 0.0f)
            p.fillGradientRoundedRect(face, radius, s.gradientTop, s.gradientBottom);
        else
            p.fillGradientRect(face, s.gradientTop, s.gradientBottom);
    } else if (radius > 0.0f) {
        p.fillRoundedRect(face, radius, s.fill);
    } else {
        p.fillRect(face, s.fill);
    }
    if (s.gloss) {
        // A soft highlight over the upper part, inset from the edge.
        float inset = std::max(4.0f, std::min(face.w, face.h) * 0.06f);
        // A 100 x 50 face gets the smallest inset, 4, and a band of 92 x 21. A face 8 wide or less
        // leaves the band no width.
        RectF band{face.x + inset, face.y + inset * 0.7f, face.w - 2.0f * inset, face.h * 0.42f};
        if (!band.empty())
            p.fillGradientRoundedRect(band, std::max(0.0f, radius - inset), Colors::White.withAlpha(0.42f),
                                      Colors::White.withAlpha(0.04f));
    }
    if (s.outlineWidth > 0.0f) {
        if (radius > 0.0f)
            p.strokeRoundedRect(face, radius, s.outlineWidth, s.outlineColor);
        else
            p.strokeRect(face, s.outlineWidth, s.outlineColor);
    }
}
