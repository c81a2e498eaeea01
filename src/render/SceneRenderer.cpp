/*
 * Draws a whole frame through one painter: backdrop first, then the world if there is a usable
 * main camera, then the overlays. The backdrop lives in a texture that is repainted when its
 * colours or light spots change, and it is painted straight onto the canvas when no texture can be
 * had. In the world, batches are merged by sorting order into the sorted sprites, and each sprite
 * is laid down as shadow, outline, body. drawFrame leaves the frame waiting until presentFrame
 * shows it.
 */
#include "render/SceneRenderer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Camera.hpp"
#include "engine/Engine.hpp"
#include "engine/Input.hpp"
#include "engine/Scene.hpp"
#include "render/Affine2.hpp"
#include "render/OutlineEffect.hpp"
#include "render/Painter.hpp"
#include "render/SceneBackground.hpp"
#include "render/SpriteArt.hpp"
#include "render/SpriteRenderer.hpp"
#include "render/WorldBatch.hpp"

namespace {
const RectF kCanvas{0.0f, 0.0f, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};

// Null when nothing carries the tag, the tagged object has no Camera, or that camera is inactive;
// drawFrame then skips the world but still draws backdrop and overlays.
Camera* mainCameraOf(Scene& scene) {
    GameObject* object = scene.findWithTag("MainCamera");
    Camera* camera = object ? object->getComponent<Camera>() : nullptr;
    return camera && camera->isActiveAndEnabled() ? camera : nullptr;
}
}  // namespace

SceneRenderer::SceneRenderer(Painter& painter) : painter_(painter) {}

SceneRenderer::~SceneRenderer() {
    if (backdrop_) SDL_DestroyTexture(backdrop_);
}

int SceneRenderer::addOverlay(Overlay overlay, int order) {
    int id = nextOverlayId_++;
    // upper_bound lands after the entries of equal order, which keeps them in the order added:
    // with orders 0, 0, 5 a new 0 goes in third, before the 5.
    auto at = std::upper_bound(overlays_.begin(), overlays_.end(), order,
                               [](int o, const OverlayEntry& e) { return o < e.order; });
    overlays_.insert(at, OverlayEntry{id, order, std::move(overlay)});
    return id;
}

void SceneRenderer::removeOverlay(int id) {
    std::erase_if(overlays_, [id](const OverlayEntry& e) { return e.id == id; });
}

void SceneRenderer::setDefaultBackground(Color top, Color bottom) {
    defaultTop_ = top;
    defaultBottom_ = bottom;
}

void SceneRenderer::drawFrame(Scene& scene) {
    // Shapes that follow one another go to the renderer together, in few draw calls.
    Painter::BatchScope batch(painter_);
    painter_.beginFrame();
    applyQuality();
    painter_.clear(letterbox_);
    drawBackground(scene);
    if (Camera* camera = mainCameraOf(scene)) drawWorld(scene, *camera);
    // Overlays may add or remove overlays; draw from a copy.
    std::vector<OverlayEntry> overlays = overlays_;
    for (const OverlayEntry& overlay : overlays) {
        painter_.beginFrame();  // every overlay starts from a clean state
        overlay.draw(painter_, scene);
    }
    painter_.beginFrame();
    frameWaiting_ = true;
    ++framesDrawn_;
}

void SceneRenderer::presentFrame() {
    SDL_RenderPresent(painter_.sdl());
    frameWaiting_ = false;
}

void SceneRenderer::invalidateCaches() {
    if (backdrop_) SDL_DestroyTexture(backdrop_);
    // Cleared so that drawBackground makes a new texture instead of copying from the destroyed
    // one.
    backdrop_ = nullptr;
    painter_.dropImageTextures();
}

void SceneRenderer::drawBackground(Scene& scene) {
    const SceneBackground* bg = scene.findObjectOfType<SceneBackground>();
    Color top = bg ? bg->top : defaultTop_, bottom = bg ? bg->bottom : defaultBottom_;
    bool spots = bg ? bg->lightSpots : true;
    SDL_Renderer* sdl = painter_.sdl();
    // These four values are the cache key: anything new that changes how the backdrop looks must
    // be compared here and stored after painting, or the old picture stays on screen.
    bool cached = backdrop_ && backdropTop_ == top && backdropBottom_ == bottom && backdropSpots_ == spots;
    if (!cached && SDL_RenderTargetSupported(sdl)) {
        if (!backdrop_)
            backdrop_ = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                          Screen::width, Screen::height);
        // Shapes still held in the batch belong to the current target, so they go out before the
        // target changes; the flush after painting does the same for the backdrop's own shapes.
        painter_.flush();
        if (backdrop_ && SDL_SetRenderTarget(sdl, backdrop_) == 0) {
            painter_.beginFrame();
            // Painted once and kept, so it keeps its gradient at every quality level.
            const bool gradients = painter_.gradients();
            painter_.setGradients(true);
            paintBackdrop(top, bottom, spots);
            painter_.setGradients(gradients);
            painter_.flush();
            SDL_SetRenderTarget(sdl, nullptr);
            painter_.beginFrame();
            // The key is stored only once the texture has been painted. If the texture or the
            // target switch failed, `cached` stays false, this frame is painted directly and the
            // next one tries again.
            backdropTop_ = top;
            backdropBottom_ = bottom;
            backdropSpots_ = spots;
            cached = true;
        }
    }
    if (cached)
        painter_.drawTexture(backdrop_, kCanvas);
    else
        paintBackdrop(top, bottom, spots);
}

void SceneRenderer::paintBackdrop(Color top, Color bottom, bool lightSpots) {
    painter_.fillGradientRect(kCanvas, top, bottom);
    if (!lightSpots) return;
    // Large soft light spots: the room feels lit, not painted flat.
    struct Spot {
        // Centre as a fraction of the canvas size, radius in canvas units: the first spot sits 18%
        // across and 12% down, with radius 260.
        float x, y, r;
    };
    static constexpr Spot spots[] = {{0.18f, 0.12f, 260},
                                     {0.86f, 0.30f, 320},
                                     {0.30f, 0.62f, 220},
                                     {0.78f, 0.82f, 280},
                                     {0.50f, 0.40f, 160}};
    for (const Spot& s : spots)
        painter_.fillSoftCircle({s.x * kCanvas.w, s.y * kCanvas.h}, s.r, s.r * 1.2f,
                                Colors::White.withAlpha(0.16f));
    // A gentle darkening towards the bottom frames the play area.
    painter_.fillGradientRect({0, kCanvas.h * 0.7f, kCanvas.w, kCanvas.h * 0.3f}, Colors::Transparent,
                              bottom.darker(0.25f).withAlpha(0.35f));
}

std::vector<SpriteRenderer*> SceneRenderer::drawOrder(Scene& scene) {
    // The scene lists components in creation order, so a stable sort keeps ties that way.
    std::vector<SpriteRenderer*> sprites = scene.findObjectsOfType<SpriteRenderer>();
    std::stable_sort(sprites.begin(), sprites.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return sprites;
}

void SceneRenderer::applyQuality() {
    const QualitySettings::Level& level = QualitySettings::currentLevel();
    painter_.setSoftShadows(level.softShadows);
    painter_.setGradients(level.gradients);
}

void SceneRenderer::drawWorld(Scene& scene, const Camera& camera) {
    // Repeated here because drawWorld can also be called on its own, without drawFrame.
    applyQuality();
    Painter::TransformScope world(painter_, Painter::worldToCanvas(camera));
    Vec2 c = camera.transform().position();
    // Half extents in world units. With hw = 5 the view is 2 * 5 = 10 wide, and 12 once the margin
    // of 1 is added on both sides.
    float hw = camera.halfWidth(), hh = camera.orthographicSize;
    // A margin so that shadows and outlines of sprites just off screen still show their edge.
    RectF view = RectF{c.x - hw, c.y - hh, 2 * hw, 2 * hh}.inflated(1.0f);
    // Batches go in among the sprites by sorting order, after the sprites of their own order.
    std::vector<WorldBatch*> batches = scene.findObjectsOfType<WorldBatch>();
    std::stable_sort(batches.begin(), batches.end(), [](const WorldBatch* a, const WorldBatch* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    auto nextBatch = batches.begin();
    // Draws the batches whose order is strictly below the sprite's, moving `nextBatch` on so that
    // each is drawn once. With sprites at 1, 1, 2 and a batch at 1, the batch waits until the
    // sprite at 2 comes up. A null sprite draws all that remain.
    auto drawBatchesBefore = [&](const SpriteRenderer* sprite) {
        for (; nextBatch != batches.end() && (!sprite || (*nextBatch)->sortingOrder < sprite->sortingOrder);
             ++nextBatch)
            (*nextBatch)->drawBatch(painter_, view);
    };
    for (SpriteRenderer* sprite : drawOrder(scene)) {
        drawBatchesBefore(sprite);
        if (!sprite->isDrawn() || !sprite->bounds().intersects(view)) continue;
        drawSprite(painter_, *sprite);
    }
    drawBatchesBefore(nullptr);
}

void SceneRenderer::drawSprite(Painter& painter, const SpriteRenderer& sprite) {
    const Transform& t = sprite.transform();
    Affine2 pose =
        Affine2::pose(t.position(), t.rotation(), t.lossyScale()) * Affine2::translation(sprite.offset);
    // Turns screen pixels into world units: at a pixel scale of 100, the shadow's drop of 10
    // pixels is 0.1 units. The lower limit avoids dividing by zero.
    float worldPerPixel = 1.0f / std::max(painter.pixelScale(), 1e-6f);
    // Sprites with their own art, and the Flat and None shapes, have no silhouette to follow: they
    // cast no shadow, and their outline falls back to a box of the sprite's size.
    bool shaded = !sprite.art && sprite.shape != SpriteShape::Flat && sprite.shape != SpriteShape::None;

    if (sprite.castsShadow && shaded && painter.softShadows()) {
        // The shadow falls straight down the screen, whatever the sprite's rotation.
        Painter::TransformScope shifted(painter, Affine2::translation({0.0f, -10.0f * worldPerPixel}) * pose);
        Color shadow = Colors::Shadow;
        // The shadow fades along with the sprite, but takes none of its colour.
        shadow.a *= sprite.color.a;
        SpriteArt::drawSilhouette(painter, sprite.shape, sprite.size, sprite.cornerRadius, 0.0f, shadow,
                                  SpriteArt::pixels(painter, 16.0f));
    }

    Painter::TransformScope local(painter, pose);
    if (const OutlineEffect* outline = sprite.getComponent<OutlineEffect>();
        outline && outline->isActiveAndEnabled()) {
        // Stays at 1 without a pulse or a running engine. Otherwise it swings between 0.6 and 1.0
        // about once a second, on unscaled time, so the outline keeps pulsing while the world is
        // frozen.
        float breathe = 1.0f;
        if (outline->pulse && Engine::current())
            breathe =
                0.8f + 0.2f * static_cast<float>(std::sin(Engine::current()->clock().unscaledTime * 6.0));
        float grow = outline->width;
        Color glow = outline->color;
        glow.a *= 0.45f * breathe;
        SpriteShape silhouette = shaded ? sprite.shape : SpriteShape::Box;
        // A wide soft glow goes under a tighter outline: a width of 0.1 gives a glow grown by 0.18
        // with a softness of 0.16, then an edge grown by 0.1. Both come before the sprite, whose
        // body covers their inside.
        SpriteArt::drawSilhouette(painter, silhouette, sprite.size, sprite.cornerRadius, grow * 1.8f, glow,
                                  grow * 1.6f);
        SpriteArt::drawSilhouette(painter, silhouette, sprite.size, sprite.cornerRadius, grow, outline->color,
                                  SpriteArt::pixels(painter, 2.0f));
    }

    // Opened only after the outline, so that the sprite's colour tints its body and not the
    // outline.
    Painter::TintScope tint(painter, sprite.color);
    if (sprite.art)
        sprite.art(painter, sprite);
    else
        SpriteArt::drawShape(painter, sprite.shape, sprite.size, sprite.fillColor, sprite.cornerRadius);
}
