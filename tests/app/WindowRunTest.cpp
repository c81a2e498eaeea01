#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>

#include "PrivateXServer.hpp"
#include "ServiceManagerStandIn.hpp"
#include "TempDir.hpp"
#include "app/RunProcess.hpp"
#include "platform/UserTimers.hpp"
#include "render/WindowPlaceFile.hpp"
#include "render/WindowRectOutput.hpp"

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

// A window run is a player's session: with a user service manager, the game would arm its
// notification timers there. A runtime folder of the test's own has none.
std::string noTimers(const TempDir& dir) {
    return "XDG_RUNTIME_DIR=" + dir.path().string() + " ";
}

// The real game in a real window (under Xvfb in CI): the gallery is shown and its last frame
// captured, then checked region by region at the window's own size.
TEST(WindowRunTest, TheGalleryOpensInAWindowAndLooksAsDrawn) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (make test runs under xvfb-run)";
    TempDir dir;
    auto shot = (dir / "gallery.png").string();
    auto r = runGame(
        {"--scene", "Gallery", "--frames", "30", "--data-dir", dir.path().string(), "--screenshot", shot},
        noTimers(dir) + "SDL_AUDIODRIVER=dummy");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    SDL_Surface* image = IMG_Load(shot.c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_EQ(image->w * 16, image->h * 9) << "portrait 9:16";
    // Zero-based fractions of the picture: the warm backdrop at the edge, the green Play button,
    // the cream panel behind the buttons. (The Play button is sampled left of its rimmed label.)
    auto at = [&](float fx, float fy) { return pixelAt(image, int(fx * image->w), int(fy * image->h)); };
    Rgb backdrop = at(0.02f, 0.5f), play = at(0.09f, 0.22f), panel = at(0.06f, 0.3f);
    EXPECT_GT(backdrop.r, backdrop.b + 60) << "warm orange backdrop";
    EXPECT_GT(play.g, play.r + 40) << "green Play button";
    EXPECT_GT(play.g, play.b + 40);
    EXPECT_GT(panel.r, 220) << "cream panel";
    EXPECT_GT(panel.g, 200);
    SDL_FreeSurface(image);
}

// On a laptop's 1366 x 768 screen the game's first window fits; where the player leaves it is where
// it opens next time, unless that place is no longer on the screen.
TEST(WindowRunTest, OnALaptopScreenTheWindowFitsAndComesBackWhereItWasLeft) {
    PrivateXServer server(1366, 768);
    ASSERT_TRUE(server.ok()) << server.error();
    TempDir dir;
    const auto placeFile = dir / WindowPlaceFile::kFileName;
    auto play = [&] {
        return runGame(
            {"--scene", "Gallery", "--frames", "3", "--data-dir", dir.path().string()},
            noTimers(dir) + "SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11 DISPLAY=" + server.display());
    };
    auto r = play();
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::string problem;
    auto saved = WindowPlaceFile::load(placeFile, &problem);
    ASSERT_TRUE(saved.has_value()) << problem;
    EXPECT_EQ(*saved, (WindowRect{489, 40, 387, 688})) << "9:16, within 90 % of the height, centred";

    ASSERT_TRUE(WindowPlaceFile::save(placeFile, {40, 10, 423, 752}));
    r = play();
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(WindowPlaceFile::load(placeFile), (WindowRect{40, 10, 423, 752}));

    ASSERT_TRUE(WindowPlaceFile::save(placeFile, {3000, 10, 423, 752}));  // a screen since unplugged
    r = play();
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(WindowPlaceFile::load(placeFile), (WindowRect{489, 40, 387, 688}));
}

// In a session with a user service manager, the game's start clears the timers of its earlier
// runs and arms the three-day reminder as a timer that runs this very binary.
TEST(WindowRunTest, InASessionWithAUserServiceManagerTheReminderGetsATimer) {
    PrivateXServer server(1366, 768);
    ASSERT_TRUE(server.ok()) << server.error();
    TempDir dir;
    ServiceManagerStandIn manager(dir / "session");
    const auto r = runGame({"--scene", "Gallery", "--frames", "3", "--data-dir", (dir / "data").string()},
                           "PATH=" + manager.binDir().string() +
                               ":$PATH XDG_RUNTIME_DIR=" + manager.runtimeDir().string() +
                               " SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11 DISPLAY=" + server.display());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const int64_t threeDaysOn = (std::time(nullptr) + 3 * 86'400) * 1000LL;
    const auto calls = manager.takeCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], ServiceManagerStandIn::stop("ferrowin-notify-*"));
    EXPECT_EQ(calls[1], ServiceManagerStandIn::stop("ferrowin-notify-1007"));
    const auto expected = ServiceManagerStandIn::timer(
        1007, calls[2][6], std::filesystem::canonical(FERROWIN_BINARY), (dir / "data").string());
    EXPECT_EQ(calls[2], expected);
    bool threeDays = false;
    for (int64_t slack = -30; slack <= 5; ++slack)
        threeDays |= calls[2][6] == "--on-calendar=" + UserTimers::calendarTime(threeDaysOn + slack * 1000);
    EXPECT_TRUE(threeDays) << calls[2][6];
}

TEST(WindowRunTest, WithoutADisplayTheGameSaysHowToRunIt) {
    TempDir dir;
    auto r = runGame({"--data-dir", dir.path().string()}, "env -u DISPLAY -u WAYLAND_DISPLAY");
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.output.find("xvfb-run make play"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
}
// A replay to watch: the script drives the windowed game on its fixed frames.
TEST(WindowRunTest, AnInputScriptReplaysInAWindow) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (make test runs under xvfb-run)";
    TempDir dir;
    std::ofstream(dir / "script.json")
        << R"([{"frame": 3, "tap": "DailyRewardsWindow/Container/CloseBtn"}, {"frame": 5, "tap": "PlayBtn"}])";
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

}  // namespace
