#pragma once

class Scene;

// Draws a frame of the scene (frame phase 7). The window and the off-screen renderer implement it.
class FrameRenderer {
  public:
    virtual ~FrameRenderer() = default;
    virtual void drawFrame(Scene& scene) = 0;
    // Called after the end-of-frame routines ran (screen captures read the frame before this).
    virtual void presentFrame() {}
};
