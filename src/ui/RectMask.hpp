#pragma once

#include "engine/Component.hpp"

// Clips the element's children to its rectangle, for drawing and for touches: the viewport of a
// scroll view.
class RectMask : public Component {};
