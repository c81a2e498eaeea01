/*
 * Turns an install prefix into the paths of the installed files and checks them with gtest
 * expectations. The path methods only join names onto the prefix, so they work whether or not the
 * file exists; the checks then read those files, run the installed game or hand the files to
 * outside validators. A failed ASSERT leaves only the check it stands in, and the calling test
 * goes on with the next one.
 */
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/RunProcess.hpp"

// What the install and the package put under a prefix (…/usr), and the checks both make of it.
struct InstalledTree {
    // The root of every path below; with a staged install it is the usr folder inside the staging
    // folder, not the system's.
    std::filesystem::path usr;

    static constexpr const char* kAppId = FERROWIN_APP_ID;
    // The macro expands to a comma-separated list inside the braces, so the sizes come from the
    // build settings.
    static std::vector<int> iconSizes() { return {FERROWIN_ICON_SIZES}; }

    // The games folder must be a relative path: joining an absolute one would drop the prefix.
    std::filesystem::path binary() const { return usr / FERROWIN_INSTALL_GAMESDIR / "ferrowin"; }
    std::filesystem::path data() const { return usr / "share" / "ferrowin"; }
    std::filesystem::path desktopEntry() const {
        return usr / "share" / "applications" / (std::string(kAppId) + ".desktop");
    }
    std::filesystem::path metainfo() const {
        return usr / "share" / "metainfo" / (std::string(kAppId) + ".metainfo.xml");
    }
    std::filesystem::path manPage() const { return usr / "share" / "man" / "man6" / "ferrowin.6.gz"; }
    std::filesystem::path doc() const { return usr / "share" / "doc" / "ferrowin"; }
    // For example, 48 gives share/icons/hicolor/48x48/apps/ and the app id with .png.
    std::filesystem::path icon(int size) const {
        const std::string dir = std::to_string(size) + "x" + std::to_string(size);
        return usr / "share" / "icons" / "hicolor" / dir / "apps" / (std::string(kAppId) + ".png");
    }

    // Every icon is there at its size, and is a picture rather than an empty square; no other
    // picture is (such as one under an earlier app id).
    void expectIcons() const {
        int pictures = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(usr / "share" / "icons"))
            if (entry.is_regular_file()) {
                EXPECT_NE(entry.path().filename().string().find(kAppId), std::string::npos) << entry.path();
                ++pictures;
            }
        // Together with the loop below, which needs one file per size, an equal count leaves no
        // room for an extra picture.
        EXPECT_EQ(pictures, static_cast<int>(iconSizes().size()));
        for (int size : iconSizes()) {
            SCOPED_TRACE(icon(size).string());
            SDL_Surface* read = IMG_Load(icon(size).c_str());
            ASSERT_NE(read, nullptr) << IMG_GetError();
            // One fixed layout, whatever format the file was stored in: the pixel loop relies on
            // four bytes in the order red, green, blue, alpha.
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(read);
            ASSERT_NE(rgba, nullptr);
            EXPECT_EQ(rgba->w, size);
            EXPECT_EQ(rgba->h, size);
            // The extremes start crossed over, so a picture with no opaque pixel gives 0 - 765 and
            // fails the contrast check too.
            int opaque = 0, darkest = 255 * 3, brightest = 0;
            for (int y = 0; y < rgba->h; ++y)
                for (int x = 0; x < rgba->w; ++x) {
                    // Rows are stepped by pitch, in bytes, because a surface may pad its rows
                    // beyond four bytes a pixel.
                    const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
                    // See-through pixels and soft edges count neither as solid nor toward the
                    // contrast.
                    if (p[3] < 250) continue;
                    ++opaque;
                    darkest = std::min(darkest, p[0] + p[1] + p[2]);
                    brightest = std::max(brightest, p[0] + p[1] + p[2]);
                }
            SDL_FreeSurface(rgba);
            EXPECT_GT(opaque, size * size / 2) << "mostly solid";
            // Brightness is the sum of three channels, 0 to 765; a square of one flat colour spans
            // 0.
            EXPECT_GT(brightest - darkest, 300) << "drawn, not blank";
        }
    }

    // The installed game plays a level from the data installed beside it: a level that only the
    // installed tree has is found, replayed (by the solution kept in the source tree) and won.
    void expectPlaysALevelFromItsOwnData(const std::filesystem::path& dataDir) const {
        // The copy throws if Level77.json already exists, so a leftover or a real level of that
        // number is never overwritten.
        std::filesystem::copy_file(data() / "levels" / "Level1.json", data() / "levels" / "Level77.json");
        const std::string solution = std::string(FERROWIN_SOURCE_DIR) + "/data/levels/Level1.solution.json";
        // Unsetting FERROWIN_DATA keeps a value in the tester's environment from reaching the
        // game. The whole output is parsed as the report, so anything else printed would fail the
        // test.
        const ProcessResult r =
            runCommand({binary().string(), "--headless", "--scene", "Level77", "--input", solution, "--until",
                        "Win", "--data-dir", dataDir.string(), "--report", "-"},
                       "env -u FERROWIN_DATA");
        ASSERT_EQ(r.exitCode, 0) << r.output;
        // With exceptions off, bad JSON yields a discarded value, which the object check below
        // reports along with the output.
        const nlohmann::json report = nlohmann::json::parse(r.output, nullptr, false);
        ASSERT_TRUE(report.is_object()) << r.output;
        EXPECT_EQ(report["level"]["number"], 77);
        EXPECT_EQ(report["level"]["state"], "Win");
        // Takes the extra level out again, so a caller that lists the tree afterwards sees only
        // what was installed.
        std::filesystem::remove(data() / "levels" / "Level77.json");
    }

    // The levels are there without their answers, and the installed checker says where those are.
    void expectLevelsWithoutSolutionsOrLosingLines() const {
        int levels = 0;
        for (const auto& entry : std::filesystem::directory_iterator(data() / "levels")) {
            const std::string name = entry.path().filename().string();
            EXPECT_EQ(name.find(".solution."), std::string::npos) << name;
            EXPECT_EQ(name.find(".lose"), std::string::npos) << name;
            EXPECT_EQ(name.find(".solve."), std::string::npos) << name;
            // Adds one for a name that begins with Level; other files in the folder are allowed
            // but not counted.
            levels += name.rfind("Level", 0) == 0;
        }
        EXPECT_GE(levels, 10);
        // Exit code 1 is the expected result here: without the solutions the checker cannot pass,
        // and its message must say why.
        const ProcessResult check = runCommand({binary().string(), "--check-levels"}, "env -u FERROWIN_DATA");
        EXPECT_EQ(check.exitCode, 1) << check.output;
        EXPECT_NE(check.output.find("an installed game leaves them out"), std::string::npos) << check.output;
    }

    void expectValidDesktopFiles() const {
        const ProcessResult entry = runCommand({"desktop-file-validate", desktopEntry().string()});
        EXPECT_EQ(entry.exitCode, 0) << entry.output;
        EXPECT_EQ(entry.output, "") << "no warnings either";
        // Without network access the result does not depend on whether the linked pages can be
        // reached.
        const ProcessResult appstream =
            runCommand({"appstreamcli", "validate", "--no-net", metainfo().string()});
        EXPECT_EQ(appstream.exitCode, 0) << appstream.output;
    }
};
