/*
 * Works out the window's opening rectangle by arithmetic alone, without touching a window.
 * choose() prefers a usable saved place, passing it through fittedInto() for the display that
 * holds its centre, and otherwise centres firstSize() on the first display.
 */
#include "render/WindowPlacement.hpp"

#include <algorithm>
#include <cmath>

WindowRect WindowPlacement::firstSize(const WindowRect& usable) {
    // Whole steps of 9 x 16 pixels keep the shape exact.
    const double byHeight = usable.h * kScreenShare / 16.0;
    const double byWidth = usable.w * kScreenShare / 9.0;
    // Rounding down keeps the size within all three limits. A usable area of 1920 x 1040 allows
    // 58.5 steps by height, 192 by width and 60 by preference, so 58 steps give 522 x 928.
    const int steps = static_cast<int>(std::floor(std::min({byHeight, byWidth, kPreferredHeight / 16.0})));
    const int minSteps = kMinHeight / 16;
    const int n = std::max(steps, minSteps);
    return {0, 0, 9 * n, 16 * n};
}

WindowRect WindowPlacement::centred(const WindowRect& size, const WindowRect& usable) {
    return {usable.x + (usable.w - size.w) / 2, usable.y + (usable.h - size.h) / 2, size.w, size.h};
}

WindowRect WindowPlacement::fittedInto(const WindowRect& place, const WindowRect& usable) {
    WindowRect fitted = place;
    if (fitted.w > usable.w || fitted.h > usable.h) {
        // One factor for both sides keeps the shape: 540 x 960 on a 1280 x 720 area scales by 0.75
        // to 405 x 720. The minimums applied next may override that shape.
        const double scale =
            std::min(static_cast<double>(usable.w) / fitted.w, static_cast<double>(usable.h) / fitted.h);
        fitted.w = std::max(kMinWidth, static_cast<int>(fitted.w * scale));
        fitted.h = std::max(kMinHeight, static_cast<int>(fitted.h * scale));
    }
    // Keep it inside; when it is still larger than the area (below the minimum), align its top left.
    fitted.x = std::max(usable.x, std::min(fitted.x, usable.x + usable.w - fitted.w));
    fitted.y = std::max(usable.y, std::min(fitted.y, usable.y + usable.h - fitted.h));
    return fitted;
}

WindowRect WindowPlacement::choose(const std::optional<WindowRect>& saved,
                                   std::span<const WindowRect> displays) {
    // A saved place below the minimum size is treated as if none had been saved.
    const bool savedUsable = saved && saved->w >= kMinWidth && saved->h >= kMinHeight;
    if (displays.empty()) return savedUsable ? *saved : WindowRect{0, 0, kPreferredWidth, kPreferredHeight};
    if (savedUsable) {
        // The centre decides, so a window hanging partly off a display still belongs to it. The
        // first display containing the point wins.
        const int cx = saved->x + saved->w / 2, cy = saved->y + saved->h / 2;
        for (const WindowRect& usable : displays)
            if (usable.contains(cx, cy)) return fittedInto(*saved, usable);
    }
    return centred(firstSize(displays.front()), displays.front());
}
