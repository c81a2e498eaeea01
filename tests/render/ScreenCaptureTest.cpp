/*
 * Draws one flat, coloured square through the render fixture, captures the frame and checks pixels
 * at places worked out from the square's world position. loadMarkedScene() must come first, then a
 * frame is run, and then the capture reads what the engine's current renderer holds. The tests
 * cover the pixels written to a PNG, drawing on demand and the text given for a failure.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.hpp"
#include "render/RenderTestSupport.hpp"
#include "render/SpriteRenderer.hpp"

namespace {

const Color kMarker = Color::hex(0xC83C28);

class ScreenCaptureTest : public RenderFixture {
  protected:
    // The canvas is 1080 x 1920 with 96 pixels to a world unit and y pointing down. So (-3, 5)
    // lands at 540 - 3 * 96 = 252 and 960 - 5 * 96 = 480.
    void loadMarkedScene() {
        load([](Scene& scene) {
            GameObject& object = scene.createObject("marker");
            object.transform().setPosition({-3, 5});  // canvas (252, 480)
            auto& sprite = object.addComponent<SpriteRenderer>();
            sprite.shape = SpriteShape::Flat;
            sprite.fillColor = kMarker;
        });
    }
    TempDir dir;
};

TEST_F(ScreenCaptureTest, TheFrameIsReadAsRgbAndSurvivesAPngRoundTrip) {
    loadMarkedScene();
    engine->runFrame(1.0f / 60.0f);
    std::string path = (dir / "shared img.png").string();
    std::string error;
    ASSERT_TRUE(ScreenCapture::captureToPNG(path, &error)) << error;

    SurfacePtr loaded(IMG_Load(path.c_str()));
    ASSERT_TRUE(loaded) << IMG_GetError();
    EXPECT_EQ(loaded->w, 1080);
    EXPECT_EQ(loaded->h, 1920);
    EXPECT_EQ(loaded->format->BytesPerPixel, 3) << "24-bit RGB, no alpha";
    EXPECT_TRUE(pixelAt(loaded.get(), 252, 480).near(Rgb::of(kMarker), 2));

    // A second capture replaces the file.
    engine->scene().find("marker")->transform().setPosition({3, 5});
    engine->runFrame(1.0f / 60.0f);
    ASSERT_TRUE(ScreenCapture::captureToPNG(path, &error)) << error;
    loaded.reset(IMG_Load(path.c_str()));
    // The old place must differ clearly, hence the wide tolerance of 30. The marker now stands at
    // 540 + 3 * 96 = 828.
    EXPECT_FALSE(pixelAt(loaded.get(), 252, 480).near(Rgb::of(kMarker), 30));
    EXPECT_TRUE(pixelAt(loaded.get(), 828, 480).near(Rgb::of(kMarker), 2));
}

TEST_F(ScreenCaptureTest, ALazyRendererDrawsWhenACaptureAsks) {
    loadMarkedScene();
    offscreen->setDrawEveryFrame(false);
    engine->runFrame(1.0f / 60.0f);
    // Running a frame must draw nothing here, so that the single draw counted below can only come
    // from the capture.
    EXPECT_EQ(offscreen->sceneRenderer().framesDrawn(), 0);
    SurfacePtr frame = ScreenCapture::capture();
    ASSERT_TRUE(frame);
    EXPECT_EQ(offscreen->sceneRenderer().framesDrawn(), 1);
    EXPECT_TRUE(pixelAt(frame.get(), 252, 480).near(Rgb::of(kMarker), 2));
}

TEST_F(ScreenCaptureTest, FailuresAreReportedWithTheirReason) {
    loadMarkedScene();
    std::string error;
    // The folder is never created, so the file cannot be written there.
    std::string badPath = (dir / "missing-folder" / "x.png").string();
    EXPECT_FALSE(ScreenCapture::captureToPNG(badPath, &error));
    EXPECT_NE(error.find(badPath), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(badPath));

    // Without a renderer there is nothing to capture. The target folder does exist this time, so
    // the path cannot be the reason for the failure.
    engine->setRenderer(nullptr);
    error.clear();
    EXPECT_FALSE(ScreenCapture::captureToPNG((dir / "y.png").string(), &error));
    EXPECT_NE(error.find("no frame"), std::string::npos) << error;
}

}  // namespace
