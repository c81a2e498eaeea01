#pragma once

#include "engine/Vec2.hpp"

// What the UI event system tells a handler about the first touch. Positions are canvas pixels
// of the 1080 x 1920 reference (origin top left, y down), the same as screen points.
struct PointerEvent {
    Vec2 position;       // where the touch is now
    Vec2 pressPosition;  // where it went down
    Vec2 delta;          // movement since the previous event
    bool dragging = false;
};
