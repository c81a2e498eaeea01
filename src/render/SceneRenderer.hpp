#pragma once

#include <functional>
#include <vector>

#include "engine/FrameRenderer.hpp"
#include "render/Color.hpp"

struct SDL_Texture;
class Painter;
class Scene;
class Camera;
class SpriteRenderer;

// Draws a scene through a Painter: the backdrop, every drawn sprite seen by the main camera in
// sorting order (ties in creation order), their outlines, then the overlays (the UI canvas, the
// physics debug view) in their own order.
class SceneRenderer : public FrameRenderer {
  public:
    using Overlay = std::function<void(Painter&, Scene&)>;

    explicit SceneRenderer(Painter& painter);
    ~SceneRenderer() override;
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    void drawFrame(Scene& scene) override;
    // Shows the frame (SDL_RenderPresent); harmless on an off-screen target.
    void presentFrame() override;

    // Overlays are drawn after the world, lower `order` first, equal orders in the order added.
    // Returns an id for removeOverlay.
    int addOverlay(Overlay overlay, int order = 0);
    // An unknown id removes nothing.
    void removeOverlay(int id);

    // The backdrop of scenes that have no SceneBackground.
    void setDefaultBackground(Color top, Color bottom);
    // What frames the canvas when the window is not 9:16.
    void setLetterbox(Color color) { letterbox_ = color; }

    // The world part alone, for a given camera (tests and tools).
    void drawWorld(Scene& scene, const Camera& camera);
    // The sprites in drawing order.
    static std::vector<SpriteRenderer*> drawOrder(Scene& scene);
    // One sprite as the world draws it, in the painter's current (world) coordinates.
    static void drawSprite(Painter& painter, const SpriteRenderer& sprite);

    // Drops textures the renderer may have lost (SDL_RENDER_TARGETS_RESET, device reset).
    void invalidateCaches();

    Painter& painter() { return painter_; }
    // A frame was drawn and not yet presented (a capture can read it as it is).
    bool frameWaiting() const { return frameWaiting_; }
    // Frames drawn since it was made.
    long long framesDrawn() const { return framesDrawn_; }

  private:
    struct OverlayEntry {
        int id;
        int order;
        Overlay draw;
    };

    // The running engine's quality level, handed to the painter.
    void applyQuality();
    void drawBackground(Scene& scene);
    void paintBackdrop(Color top, Color bottom, bool lightSpots);

    Painter& painter_;
    std::vector<OverlayEntry> overlays_;
    int nextOverlayId_ = 1;
    Color letterbox_ = Colors::Black;
    Color defaultTop_ = Colors::White;
    Color defaultBottom_ = Colors::White;
    // The backdrop is drawn once into a texture and copied every frame: the soft light spots are
    // a lot of blending for a software renderer.
    SDL_Texture* backdrop_ = nullptr;
    Color backdropTop_{}, backdropBottom_{};
    bool backdropSpots_ = false;
    bool frameWaiting_ = false;
    long long framesDrawn_ = 0;
};
