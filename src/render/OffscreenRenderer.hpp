#pragma once

#include <memory>

#include "engine/FrameRenderer.hpp"
#include "engine/Input.hpp"
#include "render/CapturableRenderer.hpp"
#include "render/SdlHandles.hpp"

class Painter;
class SceneRenderer;

// Draws frames into memory with SDL's software renderer: no window, no video subsystem, no
// display needed. Headless runs use it for --screenshot and for the share button's capture.
class OffscreenRenderer : public FrameRenderer, public CapturableRenderer {
  public:
    // A target of `width` x `height` pixels showing the whole reference canvas (letterboxed when
    // the aspect differs). Throws std::runtime_error when SDL cannot make the surface or renderer.
    explicit OffscreenRenderer(int width = Screen::width, int height = Screen::height);
    ~OffscreenRenderer() override;

    // When false, drawFrame only notes the frame and the drawing happens when a capture asks
    // for it: headless runs then pay for drawing only on the frames that are looked at.
    void setDrawEveryFrame(bool every) { drawEveryFrame_ = every; }
    bool drawEveryFrame() const { return drawEveryFrame_; }

    void drawFrame(Scene& scene) override;
    void presentFrame() override;
    SurfacePtr captureRGB() override;
    // Draws the scene now, whatever the mode.
    void render(Scene& scene);

    // The drawing parts behind the target, and the surface holding the latest drawn frame.
    SceneRenderer& sceneRenderer() { return *scene_; }
    Painter& painter() { return *painter_; }
    SDL_Renderer* sdl() const { return renderer_.get(); }
    SDL_Surface* surface() const { return surface_.get(); }

  private:
    SurfacePtr surface_;
    RendererPtr renderer_;
    std::unique_ptr<Painter> painter_;
    std::unique_ptr<SceneRenderer> scene_;
    bool drawEveryFrame_ = true;
    bool frameDrawn_ = false;  // the surface holds this frame's drawing
};
