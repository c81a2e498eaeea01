#pragma once

#include <functional>

#include "render/Color.hpp"
#include "render/SdlHandles.hpp"

class Painter;

// A picture of its own pixel size drawn in memory with the painter, with an alpha channel: no
// window, no video subsystem and no display needed (icons and the like). Painter coordinates are
// the picture's pixels.
//
// Colour and coverage are drawn apart: `paint` draws the colours over an opaque `background`,
// and `silhouette` draws, in white on black, where the picture is solid (its soft edges grey).
// Blending translucent layers straight into an alpha channel would lose a little coverage at
// every layer in SDL's software renderer, and edges would darken towards the transparent black.
class OffscreenPicture {
  public:
    using Paint = std::function<void(Painter&)>;

    // A `width` x `height` ARGB picture. Throws std::runtime_error when SDL cannot make the
    // surfaces or the renderer.
    static SurfacePtr draw(int width, int height, Color background, const Paint& paint,
                           const Paint& silhouette);

  private:
    static SurfacePtr drawOpaque(int width, int height, Color background, const Paint& paint);
};
