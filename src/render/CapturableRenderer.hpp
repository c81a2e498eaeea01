#pragma once

#include "render/SdlHandles.hpp"

// A frame renderer whose frame can be read back: the window and the off-screen renderer.
class CapturableRenderer {
  public:
    virtual ~CapturableRenderer() = default;
    // The current frame as 24-bit RGB at the output's pixel size. When no drawn frame is waiting
    // to be presented (e.g. after the loop ended), the current scene is drawn again first.
    // Null when reading failed.
    virtual SurfacePtr captureRGB() = 0;
};
