/*
 * Runs the game through runGame with a command line and judges the run by its exit code, its
 * captured output and the files it leaves behind. Tests that store data point --data-dir, or the
 * XDG variables, at a TempDir of their own, prepare files there before the run, and read the
 * report, log or screenshot afterwards. A report sent to "-" comes back in the output, which must
 * then be JSON and nothing else; runs whose output is searched for messages write the report to a
 * file instead. The exit codes expected here are 0 for a good run, 1 when progress could not be
 * kept, and 2 for refused arguments or a broken level.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#include "TempDir.hpp"
#include "app/RunProcess.hpp"
#include "level/LevelTemplateDoc.hpp"
#include "scenes/GameLevelTemplates.hpp"
#include "tools/devserver/LoopbackServer.hpp"

namespace {
// Parsing with exceptions off turns a missing or malformed file into a discarded value. Looking up
// a key with [] on that value throws, so a test that skips the check for it still fails rather
// than passing on empty data.
nlohmann::json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

// The stream is a temporary, closed at the end of the statement, so the text is on disk before the
// game starts. Folders are not created, so the parent must exist. Empty text still creates a file,
// of 0 bytes, which the empty store case relies on.
void writeFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

TEST(HeadlessRunTest, RunsTheRequestedFramesAndWritesTheReport) {
    TempDir dir;
    auto r = runGame({"--headless", "--scene", "LevelSelection", "--frames", "30", "--data-dir",
                      dir.path().string(), "--report", (dir / "report.json").string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    nlohmann::json report = readJson(dir / "report.json");
    EXPECT_EQ(report["scene"], "LevelSelection");
    EXPECT_EQ(report["frames"], 30);
    // 30 frames at 1/60 s each make 0.5 s; the tolerance allows for rounding when the frame times
    // are added up.
    EXPECT_NEAR(report["gameTime"].get<double>(), 0.5, 1e-4);
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.db")) << "all stored data goes to --data-dir";
}

TEST(HeadlessRunTest, StopsEarlyWhenTheAwaitedSceneIsReached) {
    TempDir dir;
    // 500 is just the upper limit here: the awaited scene has to end the run long before it.
    auto r = runGame({"--headless", "--scene", "MainMenu", "--frames", "500", "--until", "Scene:MainMenu",
                      "--data-dir", dir.path().string(), "--report", "-"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    nlohmann::json report = nlohmann::json::parse(r.output, nullptr, false);
    EXPECT_EQ(report["frames"], 1)
        << "frame 1 ran in LoadingScene, whose callback loaded MainMenu at its end";
}

// A wrong command line is refused with exit 2 before the run starts: no frame runs, nothing is
// stored, no report is written.
TEST(HeadlessRunTest, WrongCommandLinesAndFilesAreNamedAndRefusedBeforeAnyFrame) {
    TempDir dir;
    // Valid JSON with a value out of range: the drag of entry 0 lasts 0 frames, hence the expected
    // place /0/drag/frames. The next file is not JSON at all and has to give a different message.
    writeFile(dir / "broken.json", R"([{"frame": 3, "drag": {"from": [0, 0], "to": [1, 1], "frames": 0}}])");
    writeFile(dir / "notjson.json", "[{");
    std::filesystem::create_directory(dir / "levels");
    // An empty object is enough, because the case that uses this folder is about the names of the
    // scenes: Level1 must be offered in the message when Level2 is asked for.
    writeFile(dir / "levels" / "Level1.json", "{}");
    // A folder where the report file should go: its parent exists, so the refusal has to come from
    // the path itself.
    std::filesystem::create_directory(dir / "taken");
    const std::string missing = (dir / "no-such-folder").string();
    // Every part in expected must occur somewhere in the output; their order is not checked. The
    // first part also labels the case in a failure message, so the list must not be empty.
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> expected;
    } cases[] = {
        {{"--wobble"}, {"unknown option \"--wobble\""}},
        {{"--frames", "ten"}, {"--frames needs a whole number"}},
        {{"--frames"}, {"--frames needs a value"}},
        {{"--seed", "-3"}, {"--seed needs a whole number, not \"-3\""}},
        {{"--until", "Sunrise"}, {"--until takes Win, Lost or Scene:NAME"}},
        {{"--scene", "Level999"},
         {"unknown scene \"Level999\"; the scenes are: ", "MainMenu", "LevelSelection", "Level1"}},
        {{"--until", "Scene:Nowhere"}, {"unknown scene \"Nowhere\" in --until", "MainMenu"}},
        {{"--levels", missing, "--scene", "Level1"},
         {"the levels folder \"" + missing + "\" does not exist"}},
        {{"--levels", (dir / "broken.json").string()}, {"is not a folder"}},
        {{"--levels", (dir / "levels").string(), "--scene", "Level2"},
         {"unknown scene \"Level2\"", ", Level1"}},
        {{"--report", missing + "/report.json"},
         {"option --report: the folder \"" + missing + "\"", "does not exist"}},
        {{"--report", (dir / "taken").string()}, {"option --report:", "is not a file that can be written"}},
        {{"--screenshot", missing + "/shot.png"}, {"option --screenshot: the folder"}},
        {{"--input", (dir / "broken.json").string()}, {"broken.json: /0/drag/frames: must be from 1"}},
        {{"--input", (dir / "notjson.json").string()}, {"not valid JSON"}},
        {{"--input", (dir / "missing.json").string()}, {"missing.json: cannot be read"}},
        {{"--write-icon", "4000", (dir / "icon.png").string()},
         {"--write-icon needs a size in pixels from 16 to 1024"}},
        {{"--write-icon", "64"}, {"--write-icon needs a value"}},
        {{"--write-icon", "64", (dir / "no/such/folder/icon.png").string()}, {"no/such/folder/icon.png"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.expected.front());
        // A new folder for each case, so that a file found in it can only come from this case's
        // run.
        TempDir data;
        std::vector<std::string> args = {"--headless", "--data-dir", data.path().string(), "--report",
                                         (data / "report.json").string()};
        // The case's arguments go last. An option with its value left out, such as {"--frames"},
        // then ends the command line and cannot take the next option as its value, and a case's
        // own --report follows the common one.
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto r = runGame(args);
        EXPECT_EQ(r.exitCode, 2) << r.output;
        for (const std::string& part : c.expected)
            EXPECT_NE(r.output.find(part), std::string::npos) << r.output;
        EXPECT_FALSE(std::filesystem::exists(data / "prefs.db")) << "nothing is stored";
        EXPECT_FALSE(std::filesystem::exists(data / "report.json")) << "no run, no report";
    }
}

TEST(HeadlessRunTest, ABrokenLevelFileFailsTheRunAndNamesThePlace) {
    TempDir dir;
    std::filesystem::create_directory(dir / "levels");
    // The JSON and the rest of the level are well formed; only the template name "Wal" is unknown.
    // The message must therefore lead to the first object's prefab, and not just name the file.
    writeFile(dir / "levels" / "Level1.json",
              R"({"levelType": "GetFruits", "oneStarTime": 30, "twoStarsTime": 20, "threeStarsTime": 10,
                  "objects": [{"prefab": "Wal", "position": [0, 0]}]})");
    auto r = runGame({"--headless", "--levels", (dir / "levels").string(), "--scene", "Level1", "--frames",
                      "5", "--data-dir", dir.path().string()});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("Level1.json: /objects/0/prefab: no template named \"Wal\""), std::string::npos)
        << r.output;
}

// The run stops once the win screen is on, so the screenshot shows it.
TEST(HeadlessRunTest, UntilWinWithAScreenshotCapturesTheWinScreen) {
    TempDir dir;
    const std::string solution = std::string(FERROWIN_TEST_DATA_DIR) + "/../data/levels/Level1.solution.json";
    const auto shot = dir / "win.png";
    // 2000 frames bound the run in case the solution stops winning; the state in the report then
    // tells that apart from a real win.
    auto r =
        runGame({"--headless", "--scene", "Level1", "--input", solution, "--until", "Win", "--frames", "2000",
                 "--screenshot", shot.string(), "--data-dir", dir.path().string(), "--report", "-"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    nlohmann::json report = nlohmann::json::parse(r.output, nullptr, false);
    EXPECT_EQ(report["level"]["state"], "Win");
    SDL_Surface* image = IMG_Load(shot.string().c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    // The green ribbon of the win card, "Level Complete!", runs across the top of the card: most
    // of a line through its lower part is green.
    int green = 0;
    // Samples row 490 at x = 250, 260, ... 820, which is 58 points. These are fixed pixel
    // positions, so they have to move along with the card if its layout or the picture's size
    // changes.
    for (int x = 250; x < 830; x += 10) {
        Uint8 r = 0, g = 0, b = 0;
        // Rows are stepped by pitch, since a surface may pad its rows, and columns by the size of
        // a pixel in bytes.
        const auto* pixel =
            static_cast<const Uint8*>(image->pixels) + 490 * image->pitch + x * image->format->BytesPerPixel;
        // Starts at zero because a pixel may be shorter than four bytes, and memcpy then fills
        // only part of the value. Copying also avoids a misaligned read.
        Uint32 value = 0;
        std::memcpy(&value, pixel, image->format->BytesPerPixel);
        SDL_GetRGB(value, image->format, &r, &g, &b);
        // Green must lead both other channels by more than 40. (60, 160, 70) counts, as 160
        // exceeds 100 and 110; white does not. The sums are computed as int, so a bright channel
        // plus 40 does not wrap round.
        if (g > r + 40 && g > b + 40) ++green;
    }
    // At least 41 points must be green, which leaves up to 17 for the lettering.
    EXPECT_GT(green, 40) << "of 58 points";
    SDL_FreeSurface(image);
}

// Stored data that cannot be kept, or was found damaged, is in the report's "warnings"; a run
// whose progress was not kept does not end with 0.
TEST(HeadlessRunTest, StoredDataProblemsAreReportedAsWarnings) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture anything; the data
        // folder reaches them as the argument. The first puts a folder where the store file
        // belongs, the second a file of 0 bytes.
        void (*prepare)(const std::filesystem::path& dataDir);
        int exitCode;
        // Only the start of the warning is given, because the name of the file set aside goes on
        // after "damaged-".
        std::string warning;
    } cases[] = {
        {"a store that cannot be opened",
         [](const std::filesystem::path& data) { std::filesystem::create_directories(data / "prefs.db"); }, 1,
         "Progress cannot be saved: prefs.db cannot be opened"},
        {"an empty store", [](const std::filesystem::path& data) { writeFile(data / "prefs.db", ""); }, 0,
         "Saved progress was damaged (the file is empty (0 bytes)) and was set aside as prefs.db.damaged-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        c.prepare(dir.path());
        auto r = runGame({"--headless", "--scene", "MainMenu", "--frames", "10", "--data-dir",
                          dir.path().string(), "--report", (dir / "report.json").string()});
        EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
        nlohmann::json report = readJson(dir / "report.json");
        ASSERT_TRUE(report.contains("warnings")) << report.dump();
        // Stops the test unless there is exactly one warning, so the element read next exists.
        ASSERT_EQ(report["warnings"].size(), 1u);
        // rfind with position 0 tries a match at the very start only, which makes this a "starts
        // with" test.
        EXPECT_EQ(report["warnings"][0].get<std::string>().rfind(c.warning, 0), 0u) << report["warnings"][0];
    }
}

TEST(HeadlessRunTest, HelpAndVersionAnswer) {
    auto help = runGame({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--headless"), std::string::npos);
    auto version = runGame({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output.rfind("ferrowin ", 0), 0u);
}
// Without --data-dir the game follows the XDG folders: data, config and cache apart, and a
// settings file that an earlier version left in the data folder moves to the config folder.
TEST(HeadlessRunTest, WithoutADataDirTheGameKeepsToTheXdgFolders) {
    TempDir dir;
    const auto data = dir / "data" / "ferrowin", config = dir / "config" / "ferrowin";
    std::filesystem::create_directories(data);
    // The unknown key is deliberate: it makes the game complain and name the file it read, which
    // shows which of the two places was used.
    writeFile(data / "settings.json", R"({"wobble": "x"})");
    const std::string env = "XDG_DATA_HOME=" + (dir / "data").string() +
                            " XDG_CONFIG_HOME=" + (dir / "config").string() +
                            " XDG_CACHE_HOME=" + (dir / "cache").string();
    auto r = runGame({"--headless", "--scene", "MainMenu", "--frames", "3"}, env);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(std::filesystem::exists(data / "prefs.db"));
    EXPECT_FALSE(std::filesystem::exists(data / "settings.json"));
    EXPECT_TRUE(std::filesystem::exists(config / "settings.json"));
    // Read from its new place (its unknown key is named with the file).
    EXPECT_NE(r.output.find((config / "settings.json").string() + ": /wobble: unknown setting"),
              std::string::npos)
        << r.output;
    // The store belongs in the data folder; a copy in the cache could be lost when the cache is
    // cleared.
    EXPECT_FALSE(std::filesystem::exists(dir / "cache" / "ferrowin" / "prefs.db"));
}

// The built-in addresses are public sites (network time, connectivity) or none at all (version
// document, promo service); a headless run sends nothing to them, so the menu runs its frames as
// with no network, on any machine.
TEST(HeadlessRunTest, TheMainMenuWithTheBuiltInAddressesRunsAsOfflineWithoutWaitingOnTheNetwork) {
    TempDir dir;
    auto r = runGame({"--headless", "--scene", "MainMenu", "--frames", "300", "--data-dir",
                      dir.path().string(), "--report", (dir / "report.json").string(), "--verbose"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    nlohmann::json report = readJson(dir / "report.json");
    EXPECT_EQ(report["scene"], "MainMenu");
    EXPECT_EQ(report["frames"], 300);
    // With no version to compare against, the update window must stay down.
    EXPECT_EQ(report["mainMenu"]["updateWindowStatus"], false);
    // No version document is set, so nothing is checked; the connectivity check and the network
    // time each failed at once.
    EXPECT_EQ(r.output.find("VERSION"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("ERROR\n"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("network time: https://www.google.com/: not sent"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find(": Error: not sent"), std::string::npos) << r.output;
}

TEST(HeadlessRunTest, AServiceAddressTheSettingsGiveIsReachedAndTheNewVersionRaisesTheUpdateWindow) {
    LoopbackServer server;
    // Atomic because the server answers on a thread of its own while the test's thread reads the
    // count.
    std::atomic<int> asked{0};
    server.http().Get("/version.txt", [&asked](const httplib::Request&, httplib::Response& response) {
        ++asked;
        response.set_content("9.9.9", "text/plain");
    });
    TempDir dir;
    // Only this one address is replaced. The file lies in the folder passed as --data-dir, where
    // the game looks for its settings.
    writeFile(dir / "settings.json", nlohmann::json{{"versionUrl", server.url("/version.txt")}}.dump());
    auto r = runGame({"--headless", "--scene", "MainMenu", "--frames", "10", "--data-dir",
                      dir.path().string(), "--report", (dir / "report.json").string(), "--verbose"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(readJson(dir / "report.json")["mainMenu"]["updateWindowStatus"], true) << r.output;
    // One request for the whole run: the ten frames of the menu must not ask again.
    EXPECT_EQ(asked, 1);
    // FERROWIN_VERSION is a string literal joined to its neighbours, so the line sought holds the
    // build's own version followed by the served one.
    EXPECT_NE(r.output.find("VERSION " FERROWIN_VERSION " 9.9.9"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("network time: https://www.google.com/: not sent"), std::string::npos)
        << "the addresses left as built in are still not sent to";
}

// Normal play says nothing on the console: the game's log lines go to the log file in the cache
// folder, and --verbose prints them as well.
TEST(HeadlessRunTest, TheConsoleIsQuietAndTheLogGoesToItsFile) {
    TempDir dir;
    // No --report here, since a report sent to the output would break the check that it is empty.
    const std::vector<std::string> run = {"--headless", "--scene",    "MainMenu",         "--frames",
                                          "60",         "--data-dir", dir.path().string()};
    auto quiet = runGame(run);
    ASSERT_EQ(quiet.exitCode, 0) << quiet.output;
    EXPECT_EQ(quiet.output, "");
    const std::string log = readFile(dir / "cache" / "ferrowin.log");
    for (const char* line : {"OnInitializeFailed", "network time: ", ": Error: not sent"})
        EXPECT_NE(log.find(line), std::string::npos) << line << " in\n" << log;

    std::vector<std::string> verbose = run;
    verbose.push_back("--verbose");
    auto told = runGame(verbose);
    ASSERT_EQ(told.exitCode, 0) << told.output;
    EXPECT_NE(told.output.find("OnInitializeFailed"), std::string::npos) << told.output;
    EXPECT_NE(readFile(dir / "cache" / "ferrowin.log").find("OnInitializeFailed"), std::string::npos);
}

TEST(HeadlessRunTest, WritesTheIconAtTheSizeAsked) {
    TempDir dir;
    auto r = runGame({"--write-icon", "48", (dir / "icon.png").string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    SDL_Surface* icon = IMG_Load((dir / "icon.png").c_str());
    ASSERT_NE(icon, nullptr) << IMG_GetError();
    EXPECT_EQ(icon->w, 48);
    EXPECT_EQ(icon->h, 48);
    SDL_FreeSurface(icon);
}

TEST(HeadlessRunTest, TheLevelTemplatesArePrintedAsTheLevelFormatPageShowsThem) {
    // With true as the third argument the output holds the standard error alone; the second run,
    // without it, collects the table.
    auto r = runGame({"--level-templates"}, "", true);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output, "") << "nothing on the standard error";
    auto table = runGame({"--level-templates"});
    // Compares the whole output, so a single extra line before or after the table fails. The
    // expected text is generated here from the same templates, so a new template needs no change
    // to this test.
    EXPECT_EQ(table.output, LevelTemplateDoc::markdown(GameLevelTemplates::get()));
}
}  // namespace
