#pragma once

#include <ostream>

#include "render/WindowPlacement.hpp"

// How a window place reads in a failed check.
inline std::ostream& operator<<(std::ostream& os, const WindowRect& r) {
    return os << "{" << r.x << ", " << r.y << ", " << r.w << " x " << r.h << "}";
}
