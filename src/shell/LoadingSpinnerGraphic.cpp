/*
 * Draws the ring afresh on each call from the unscaled clock, keeping no animation state between
 * frames.
 */
#include "shell/LoadingSpinnerGraphic.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Time.hpp"
#include "render/Painter.hpp"
#include "ui/RectTransform.hpp"

void LoadingSpinnerGraphic::draw(Painter& p, RectTransform& rt) {
    const RectF r = rt.localRect();
    const float radius = std::min(r.w, r.h) * 0.5f;
    if (radius <= 0.0f || dots <= 0) return;
    const float dot = radius * 0.16f;
    // The head's place counted in dots: with 10 dots and one turn a second, 2.35 s gives 3.5.
    const double head = std::fmod(Time::unscaledTime() * turnsPerSecond, 1.0) * dots;
    for (int i = 0; i < dots; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(dots) - 1.5707963f;
        // Dots fade behind the head of the chase.
        const float behind = static_cast<float>(std::fmod(head - i + dots, static_cast<double>(dots))) / dots;
        // Adding dots before the fmod keeps behind from going negative: with the head at 3.5 of
        // 10, dot 3 gets 0.05 (alpha 0.96) and dot 4, just ahead, 0.95 (alpha 0.24).
        const float alpha = 1.0f - 0.8f * behind;
        const Vec2 at = r.center() + Vec2{std::cos(angle), std::sin(angle)} * (radius - dot);
        p.fillCircle(at, dot * (0.7f + 0.3f * alpha), color.withAlpha(alpha));
    }
}
