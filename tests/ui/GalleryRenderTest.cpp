#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "render/OffscreenRenderer.hpp"
#include "render/ScreenCapture.hpp"
#include "scenes/GalleryScene.hpp"
#include "ui/RectTransform.hpp"
#include "ui/UiRenderer.hpp"

namespace {
struct Pixel {
    int r, g, b;
    int saturation() const { return std::max({r, g, b}) - std::min({r, g, b}); }
};

Pixel pixelAt(SDL_Surface* rgb24, Vec2 at) {
    const auto* row = static_cast<const uint8_t*>(rgb24->pixels) + static_cast<int>(at.y) * rgb24->pitch;
    const uint8_t* p = row + static_cast<int>(at.x) * 3;
    return {p[0], p[1], p[2]};
}

// A point on a button's face, clear of its label: a quarter in from the left edge.
Vec2 faceOf(Scene& scene, const std::string& path) {
    GameObject* o = scene.find(path);
    if (!o) return {};
    RectF r = o->getComponent<RectTransform>()->screenRect();
    return {r.x + r.w * 0.12f, r.center().y};
}
}  // namespace

// Draws the gallery off-screen the way the game draws a frame: the world, then the UI overlay.
// Set FERROWIN_GALLERY_PNG to a path to keep the picture for review.
TEST(GalleryRenderTest, TheUiOverlayDrawsControlsInTheirStates) {
    Engine engine;
    engine.scenes().add("Gallery", GalleryScene::build);
    ASSERT_TRUE(engine.loadSceneNow("Gallery"));
    OffscreenRenderer target;
    UiRenderer::attach(target.sceneRenderer());
    engine.setRenderer(&target);
    engine.runFrame(1.0f / 60.0f);
    SurfacePtr shot = target.captureRGB();
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->format->format, SDL_PIXELFORMAT_RGB24);
    if (const char* path = std::getenv("FERROWIN_GALLERY_PNG")) {
        std::string error;
        EXPECT_TRUE(ScreenCapture::savePNG(shot.get(), path, &error)) << error;
    }

    Pixel play = pixelAt(shot.get(), faceOf(engine.scene(), "Buttons/PlayBtn"));
    EXPECT_GT(play.g, play.r + 40) << "the play button's face is green";
    EXPECT_GT(play.g, play.b + 40);
    Pixel skip = pixelAt(shot.get(), faceOf(engine.scene(), "Buttons/LockedBtn"));
    Pixel shop = pixelAt(shot.get(), faceOf(engine.scene(), "Buttons/ShopBtn"));
    EXPECT_LT(skip.saturation(), shop.saturation() / 2) << "the button that is not interactable is dimmed";
    engine.setRenderer(nullptr);
}
