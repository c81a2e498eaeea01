/*
 * Tests the share button from the click to the dialog that offers the message and a picture of the
 * screen. A click composes the message at once, but the capture waits for the end of the next
 * frame, and only then is the share request made. Tests that need a picture give the engine an
 * offscreen renderer; without one the text goes out alone. The last request is kept by the share
 * sheet, where the tests read it.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "TempDir.hpp"
#include "art/Palette.hpp"
#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "platform/Settings.hpp"
#include "render/OffscreenRenderer.hpp"
#include "render/SceneBackground.hpp"
#include "services/ShareButtonScript.hpp"
#include "services/ShareSheet.hpp"
#include "ui/PictureImage.hpp"
#include "ui/RectTransform.hpp"
#include "ui/Text.hpp"
#include "ui/UiLookup.hpp"
#include "ui/UiRenderer.hpp"

namespace {
class ShareButtonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The cache folder is a static setting, pointed at the temporary folder here and reset in
        // TearDown, so no test writes to the real one.
        ShareButtonScript::setCacheFolder(dir / "cache");
        engine.scenes().add("Share", [](Scene& scene) {
            scene.createObject("Background").addComponent<SceneBackground>();
            scene.createObject("ShareOnFaceBookBtn").addComponent<ShareButtonScript>();
        });
        engine.loadSceneNow("Share");
        engine.runFrame(1.0f / 60.0f);
    }
    void TearDown() override {
        ShareButtonScript::setCacheFolder(std::nullopt);
        // The renderers are locals of the tests and already gone by now, so the engine must not
        // keep a pointer to one.
        engine.setRenderer(nullptr);
    }
    ShareButtonScript& button() { return *engine.scene().findObjectOfType<ShareButtonScript>(); }
    std::string bytesOf(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    TempDir dir;
    Engine engine;
};

TEST_F(ShareButtonTest, TheMessageNamesLevelTimeScoreAndTheStorePage) {
    // The match is exact, including the two spaces before the time.
    EXPECT_EQ(ShareButtonScript::messageFor("Level: 12", "01:15", "1125", "https://store.example/ferrowin"),
              "I won Level: 12 at  01:15 and my score is 1125, Can you do it better? Download Ferrowin at "
              "https://store.example/ferrowin");
    // No frame runs between the click and the check, so the message has to be ready when the click
    // returns.
    button().ClickShareButton("Level: 12", "01:15", "1125");
    EXPECT_TRUE(button().shareMessage.ends_with(Settings::get().storePageUrl()));
}

TEST_F(ShareButtonTest, TheScreenIsCapturedAtTheEndOfTheFrameAndEachShareReplacesThePicture) {
    OffscreenRenderer renderer(270, 480);
    engine.setRenderer(&renderer);
    const auto file = dir / "cache" / "shared img.png";
    button().ClickShareButton("Level: 3", "00:09", "290");
    EXPECT_FALSE(std::filesystem::exists(file)) << "nothing before the frame is drawn";
    engine.runFrame(1.0f / 60.0f);
    ASSERT_TRUE(std::filesystem::exists(file));
    ASSERT_TRUE(ShareSheet::lastRequest());
    EXPECT_EQ(ShareSheet::lastRequest()->file, file);
    EXPECT_EQ(ShareSheet::lastRequest()->subject, "Game Name");
    EXPECT_TRUE(ShareSheet::lastRequest()->text.starts_with("I won Level: 3 at  00:09 and my score is 290,"));

    SDL_Surface* picture = IMG_Load(file.string().c_str());
    ASSERT_NE(picture, nullptr);
    // The picture has the size of the renderer, neither scaled nor cropped.
    EXPECT_EQ(picture->w, 270);
    EXPECT_EQ(picture->h, 480);
    EXPECT_EQ(picture->format->BytesPerPixel, 3) << "RGB, no alpha";
    SDL_FreeSurface(picture);

    const std::string first = bytesOf(file);
    // A new background colour makes the second capture differ, so equal bytes would mean that the
    // old file was left in place.
    engine.scene().findObjectOfType<SceneBackground>()->top = Palette::Lava;
    button().ClickShareButton("Level: 4", "00:19", "380");
    engine.runFrame(1.0f / 60.0f);
    EXPECT_NE(bytesOf(file), first);
    EXPECT_TRUE(ShareSheet::lastRequest()->text.starts_with("I won Level: 4"));
}

TEST_F(ShareButtonTest, WithoutAPictureTheTextAloneIsShared) {
    std::filesystem::create_directories(dir / "cache");
    // Stands for the picture of an earlier share. This test sets no renderer, so no new capture
    // can replace it, and it has to be deleted instead of sent.
    std::ofstream(dir / "cache" / "shared img.png") << "an older win";
    button().ClickShareButton("Level: 3", "00:09", "290");
    engine.runFrame(1.0f / 60.0f);
    ASSERT_TRUE(ShareSheet::lastRequest());
    EXPECT_FALSE(ShareSheet::lastRequest()->file) << "no stale picture goes out";
    EXPECT_FALSE(std::filesystem::exists(dir / "cache" / "shared img.png"));
}

// The dialog is titled "Share" (the subject travels with the message), shows the picture itself
// first, not its path, and its Done button's tick sits beside the word, not over it.
TEST_F(ShareButtonTest, TheDialogShowsThePictureUnderItsTitle) {
    OffscreenRenderer renderer(540, 960);
    // The interface needs its own renderer here, because the test asks whether the picture was
    // really drawn and not just whether its object exists.
    UiRenderer::attach(renderer.sceneRenderer());
    engine.setRenderer(&renderer);
    button().ClickShareButton("Level: 3", "00:09", "290");
    engine.runFrame(1.0f / 60.0f);  // the capture, then the dialog
    engine.runFrame(1.0f / 60.0f);  // the dialog drawn
    Scene& scene = engine.scene();
    ASSERT_NE(scene.find("ShareSheet/Container/Header/Title"), nullptr);
    EXPECT_EQ(scene.find("ShareSheet/Container/Header/Title")->getComponent<Text>()->text, "Share");
    EXPECT_EQ(ShareSheet::lastRequest()->subject, "Game Name");
    GameObject* picture = scene.find("ShareSheet/Container/Picture");
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->getComponent<PictureImage>(), nullptr);
    EXPECT_TRUE(picture->getComponent<PictureImage>()->drawn()) << "the captured PNG, loaded as a texture";
    // Goes through every label in the scene, so the file name cannot turn up in some other part of
    // the dialog either.
    for (auto& object : scene.objects()) {
        if (Text* text = object->getComponent<Text>()) {
            EXPECT_EQ(text->text.find("shared img.png"), std::string::npos) << "no file path: " << text->text;
        }
    }
    const RectF tick =
        scene.find("ShareSheet/Container/Done/Icon")->getComponent<RectTransform>()->screenRect();
    const RectF word =
        scene.find("ShareSheet/Container/Done/Text")->getComponent<RectTransform>()->screenRect();
    // Compares the right edge of the tick with the left edge of the word: they may touch but not
    // overlap.
    EXPECT_LE(tick.right(), word.x) << "the tick beside the label";
    // Screen y grows downwards, so the picture's bottom edge has to be smaller than the top of the
    // message.
    EXPECT_LT(picture->getComponent<RectTransform>()->screenRect().bottom(),
              scene.find("ShareSheet/Container/Message")->getComponent<RectTransform>()->screenRect().y)
        << "the picture first, the text under it";
}

TEST_F(ShareButtonTest, TheDialogReportsItsResultOnce) {
    std::vector<std::string> results;
    // The sheet is a temporary that is gone when this statement ends, yet its callback runs later,
    // so Share must hand on what the dialog needs.
    ShareSheet()
        .SetText("hello")
        .SetCallback([&](const std::string& r, const std::string& app) { results.push_back(r + "/" + app); })
        .Share();
    engine.runFrame(1.0f / 60.0f);
    ASSERT_NE(engine.scene().find("ShareSheet/Container/Done"), nullptr);
    ASSERT_TRUE(UiLookup::tap(engine.scene(), "ShareSheet/Container/Done"));
    // A second tap before the next frame, while the dialog may still be there. Its return value is
    // ignored, since all that matters is that no second result is reported.
    UiLookup::tap(engine.scene(), "ShareSheet/Container/Close");
    engine.runFrame(1.0f / 60.0f);
    // Nothing follows the slash because the app name is empty.
    EXPECT_EQ(results, std::vector<std::string>{"Completed/"}) << "no clipboard in a test run";
    EXPECT_EQ(engine.scene().find("ShareSheet"), nullptr);
}
}  // namespace
