// The liquids in a real window (under Xvfb in CI) look as they do off-screen: the window's
// renderer filters the small pictures itself, the software one magnifies them on the CPU, and
// the two must agree. A picture changed between frames shows as it is now.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "StoredGameTest.hpp"
#include "engine/Time.hpp"
#include "liquids/DropPrefab.hpp"
#include "render/DesktopWindow.hpp"
#include "render/OffscreenRenderer.hpp"
#include "render/Painter.hpp"
#include "render/PixelImage.hpp"
#include "render/RenderTestSupport.hpp"
#include "render/SceneBackground.hpp"
#include "scenes/SceneStage.hpp"

using STATES = DynamicParticle::STATES;

class LiquidRendererWindowTest : public StoredGameTest {
  protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (make test runs under xvfb-run)";
        StoredGameTest::SetUp();
        WindowOptions options;
        options.vsync = false;
        options.width = 540;  // half the canvas, whatever the screen: pixels average in 2 x 2 blocks
        options.height = 960;
        std::string error;
        ASSERT_TRUE(window.open(options, &error)) << error;
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(window.sdlRenderer(), &info);
        rendererName = info.name ? info.name : "?";
    }
    void TearDown() override {
        window.close();
        if (engine) StoredGameTest::TearDown();
    }

    DesktopWindow window;
    std::string rendererName;
};

TEST_F(LiquidRendererWindowTest, TheWindowShowsTheLiquidsAsTheyLookOffScreen) {
    engine->scenes().add("Liquids", [](Scene& scene) {
        SceneStage::addMainCamera(scene);
        SceneStage::addBackdrop(scene, Color::hex(0xFFF1D6), Color::hex(0xFFF1D6)).lightSpots = false;
        for (int i = 0; i < 120; ++i) {
            const float x = -4.0f + 0.24f * static_cast<float>(i % 15),
                        y = -6.0f + 0.21f * static_cast<float>(i / 15);
            scene.instantiate(DropPrefab::prefab(STATES::WATER), {x, y});
            scene.instantiate(DropPrefab::prefab(STATES::LAVA), {x + 0.5f, y + 4.0f});
            if (i < 40) scene.instantiate(DropPrefab::prefab(STATES::GAS), {x, y + 9.0f});
        }
    });
    ASSERT_TRUE(engine->loadSceneNow("Liquids"));
    Time::setTimeScale(0.0f);
    engine->runFrame(1.0f / 60.0f);
    // Off-screen at the canvas's own size (the liquids magnified on the CPU), brought down to the
    // window's size by averaging blocks of pixels: filtering there samples the same points.
    OffscreenRenderer offscreen;
    offscreen.render(engine->scene());
    SurfacePtr drawn = offscreen.captureRGB();
    window.drawFrame(engine->scene());
    SurfacePtr shown = window.captureRGB();
    ASSERT_TRUE(drawn && shown);
    const int block = drawn->w / shown->w;
    ASSERT_GE(block, 1);
    ASSERT_EQ(drawn->w, shown->w * block) << "the window keeps the canvas's 9:16";
    SCOPED_TRACE("window renderer: " + rendererName);
    auto drawnAt = [&](int x, int y) {
        Rgb sum;
        for (int j = 0; j < block; ++j)
            for (int i = 0; i < block; ++i) {
                const Rgb p = pixelAt(drawn.get(), x * block + i, y * block + j);
                sum.r += p.r;
                sum.g += p.g;
                sum.b += p.b;
            }
        const int n = block * block;
        return Rgb{(sum.r + n / 2) / n, (sum.g + n / 2) / n, (sum.b + n / 2) / n};
    };
    // Compared where either shows liquid, inside the frame. Edges and the small sparkles may fall
    // a pixel apart between renderers; the bodies must match.
    const Rgb sky = Rgb::of(Color::hex(0xFFF1D6));
    long long total = 0, liquid = 0, far = 0;
    for (int y = 2; y + 2 < shown->h; ++y)
        for (int x = 2; x + 2 < shown->w; ++x) {
            const Rgb a = drawnAt(x, y), b = pixelAt(shown.get(), x, y);
            if (a.near(sky, 8) && b.near(sky, 8)) continue;
            const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            ++liquid;
            total += d;
            far += d > 40;
        }
    ASSERT_GT(liquid, shown->w * shown->h / 20) << "the liquids show";
    EXPECT_LT(static_cast<double>(total) / static_cast<double>(liquid), 1.5) << "mean difference";
    EXPECT_LT(static_cast<double>(far) / static_cast<double>(liquid), 0.003) << far << " pixels far apart";
}

TEST_F(LiquidRendererWindowTest, AChangedPictureShowsAsItIsNow) {
    PixelImage image;
    image.resize(8, 8);
    Painter& painter = window.painter();
    for (Color c : {Color::hex(0xFF0000), Color::hex(0x00FF00)}) {
        for (int y = 1; y < 7; ++y)
            for (int x = 1; x < 7; ++x) image.row(y)[x] = PixelImage::pack(c);
        image.changed();
        painter.beginFrame();
        painter.clear(Colors::Black);
        painter.drawImage(image, {0, 0, 400, 400});
        SurfacePtr frame = ScreenCapture::readRGB(window.sdlRenderer());
        ASSERT_TRUE(frame);
        // The canvas is letterboxed into the window: the picture's middle is at canvas (200, 200).
        const float scale = static_cast<float>(frame->w) / 1080.0f;
        EXPECT_TRUE(pixelAt(frame.get(), static_cast<int>(200 * scale), static_cast<int>(200 * scale))
                        .near(Rgb::of(c), 2))
            << rendererName;
    }
}
