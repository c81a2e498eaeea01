/*
 * Fans triangles out from the rectangle's centre on each draw and lays the glow over them last. No
 * angle is stored between draws: it is worked out afresh from the unscaled clock.
 */
#include "level/SunburstGraphic.hpp"

#include <algorithm>
#include <cmath>

#include "art/GraphicsQuality.hpp"
#include "engine/Time.hpp"
#include "render/Painter.hpp"
#include "ui/RectTransform.hpp"

void SunburstGraphic::draw(Painter& p, RectTransform& rt) {
    RectF r = rt.localRect();
    Vec2 c = r.center();
    float radius = std::min(r.w, r.h) * 0.5f;
    if (radius <= 0.0f || rays <= 0) return;
    // A lower quality level draws fewer, wider-spaced rays: the same sunburst, thinner.
    const GraphicsQuality::Detail& detail = GraphicsQuality::detail();
    const int drawn =
        std::max(3, static_cast<int>(std::lround(static_cast<float>(rays) * detail.sunburstRays)));
    // The remainder is taken in double and only then narrowed to float, so the angle keeps its
    // precision however long the clock has run.
    const float spin = static_cast<float>(std::fmod(Time::unscaledTime() * degreesPerSecond, 360.0));
    const float step = 360.0f / static_cast<float>(drawn);
    // Taken from rays, not drawn: 14 rays are about 11.6 degrees wide each, and drawing 7 of them
    // only widens the gaps.
    const float width = 360.0f / static_cast<float>(rays) * 0.45f;  // each ray as wide as ever
    for (int i = 0; i < drawn; ++i) {
        float a0 = (spin + step * static_cast<float>(i)) * 3.14159265f / 180.0f;
        float a1 = a0 + width * 3.14159265f / 180.0f;
        p.fillTriangle(c, c + Vec2{std::cos(a0), std::sin(a0)} * radius,
                       c + Vec2{std::cos(a1), std::sin(a1)} * radius, rayColor);
    }
    if (detail.sunburstGlow) p.fillSoftCircle(c, radius * 0.45f, radius * 0.35f, glowColor);
}
