#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#include "TempDir.hpp"
#include "app/RunProcess.hpp"

namespace {
struct Rgb {
    int r, g, b;
};

Rgb pixelAt(SDL_Surface* s, int x, int y) {
    Uint32 p = 0;
    auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    std::memcpy(&p, row, s->format->BytesPerPixel);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(p, s->format, &r, &g, &b);
    return {r, g, b};
}

// The real game in a real window (under Xvfb in CI): the gallery is shown and its last frame
// captured, then checked region by region at the window's own size.
TEST(WindowRunTest, TheGalleryOpensInAWindowAndLooksAsDrawn) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (make test runs under xvfb-run)";
    TempDir dir;
    auto shot = (dir / "gallery.png").string();
    auto r = runGame(
        {"--scene", "Gallery", "--frames", "30", "--data-dir", dir.path().string(), "--screenshot", shot},
        "SDL_AUDIODRIVER=dummy");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    SDL_Surface* image = IMG_Load(shot.c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_EQ(image->w * 16, image->h * 9) << "portrait 9:16";
    // Zero-based fractions of the picture: the warm backdrop at the edge, the green Play button,
    // the cream panel behind the buttons.
    auto at = [&](float fx, float fy) { return pixelAt(image, int(fx * image->w), int(fy * image->h)); };
    Rgb backdrop = at(0.02f, 0.5f), play = at(0.2f, 0.22f), panel = at(0.06f, 0.3f);
    EXPECT_GT(backdrop.r, backdrop.b + 60) << "warm orange backdrop";
    EXPECT_GT(play.g, play.r + 40) << "green Play button";
    EXPECT_GT(play.g, play.b + 40);
    EXPECT_GT(panel.r, 220) << "cream panel";
    EXPECT_GT(panel.g, 200);
    SDL_FreeSurface(image);
}

// A replay to watch: the script drives the windowed game on its fixed frames.
TEST(WindowRunTest, AnInputScriptReplaysInAWindow) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (make test runs under xvfb-run)";
    TempDir dir;
    std::ofstream(dir / "script.json") << R"([{"frame": 5, "tap": "PlayBtn"}])";
    auto r = runGame(
        {"--scene", "MainMenu", "--input", (dir / "script.json").string(), "--until", "Scene:LevelSelection",
         "--frames", "600", "--data-dir", dir.path().string(), "--report", (dir / "report.json").string()},
        "SDL_AUDIODRIVER=dummy");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    nlohmann::json report = nlohmann::json::parse(readFile(dir / "report.json"), nullptr, false);
    EXPECT_EQ(report["scene"], "LevelSelection");
    EXPECT_LT(report["frames"].get<int>(), 20) << "the tap came on frame 5";
    EXPECT_NEAR(report["gameTime"].get<double>(), report["frames"].get<int>() / 60.0, 1e-3) << "fixed frames";
}

// SIGHUP (the terminal closing) shuts the windowed game down like closing its window.
TEST(WindowRunTest, SighupShutsTheWindowDownNormally) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (make test runs under xvfb-run)";
    TempDir dir;
    const std::string script = std::string(FERROWIN_TEST_DATA_DIR) + "/replays/MenuToLastLevelWin.json";
    const pid_t game = startGame(
        {"--input", script, "--data-dir", dir.path().string(), "--report", (dir / "report.json").string()},
        dir / "output.txt", {"SDL_AUDIODRIVER=dummy"});
    ASSERT_TRUE(waitForText(dir.path(), "analytics.jsonl", "LevelStart")) << readFile(dir / "output.txt");
    kill(game, SIGHUP);
    int status = 0;
    ASSERT_EQ(waitpid(game, &status, 0), game);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by the signal instead of shutting down";
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGHUP);
    nlohmann::json report = nlohmann::json::parse(readFile(dir / "report.json"), nullptr, false);
    EXPECT_EQ(report["energy"]["amount"], 29);
}

TEST(WindowRunTest, WithoutADisplayTheGameSaysHowToRunIt) {
    TempDir dir;
    auto r = runGame({"--data-dir", dir.path().string()}, "env -u DISPLAY -u WAYLAND_DISPLAY");
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.output.find("xvfb-run make play"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
}
}  // namespace
