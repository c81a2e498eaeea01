#pragma once

#include <optional>
#include <span>

// A window's place on the desktop in screen pixels: its inside (without the frame the window
// manager draws around it), as SDL reports and sets it.
struct WindowRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    constexpr bool operator==(const WindowRect&) const = default;
    constexpr bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// Where the game's window opens. The first time it is portrait 9:16, 540 x 960 where that fits,
// else at most about 90 % of the display's usable height (the screen less panels and docks),
// centred there. Later it opens where the player left it, as long as that place is still on a
// connected display; it is shrunk and moved to fit that display when it has become smaller.
class WindowPlacement {
  public:
    static constexpr int kPreferredWidth = 540;
    static constexpr int kPreferredHeight = 960;
    static constexpr int kMinWidth = 180;  // the smallest the window may be made
    static constexpr int kMinHeight = 320;
    static constexpr double kScreenShare = 0.9;

    // The first size on a display whose usable area is `usable`: exactly 9:16, at most the
    // preferred size and at most 90 % of the usable height and width (never below the minimum).
    static WindowRect firstSize(const WindowRect& usable);
    // `size` centred in `usable`.
    static WindowRect centred(const WindowRect& size, const WindowRect& usable);
    // Where to open, given the place saved last time (if any) and the usable areas of the
    // connected displays, the primary first. The saved place is kept when its centre lies on one
    // of them; otherwise the first size, centred on the primary display. With no display known
    // the saved place, else the preferred size at (0, 0).
    static WindowRect choose(const std::optional<WindowRect>& saved, std::span<const WindowRect> displays);

  private:
    // `place` shrunk (keeping its shape) and moved to lie inside `usable`.
    static WindowRect fittedInto(const WindowRect& place, const WindowRect& usable);
};
