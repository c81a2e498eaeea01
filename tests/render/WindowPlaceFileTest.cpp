/*
 * Saves and loads the window's place in a temporary folder, and checks that whatever cannot be
 * used counts as nothing saved, with a message that names the file and the reason. The first test
 * covers the round trip, the second feeds load() bad content and a pipe, and the last makes save()
 * fail.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "TempDir.hpp"
#include "render/WindowPlaceFile.hpp"

namespace {

TEST(WindowPlaceFileTest, APlaceSavedIsThePlaceLoaded) {
    TempDir dir;
    const auto file = dir / WindowPlaceFile::kFileName;
    EXPECT_FALSE(WindowPlaceFile::load(file).has_value()) << "nothing saved yet";
    // A negative x is a valid place, as on a display to the left of the main one.
    ASSERT_TRUE(WindowPlaceFile::save(file, {-40, 25, 405, 720}));
    ASSERT_TRUE(WindowPlaceFile::save(file, {120, 25, 405, 720}));  // replaced
    std::string problem;
    const auto place = WindowPlaceFile::load(file, &problem);
    ASSERT_TRUE(place.has_value()) << problem;
    EXPECT_EQ(*place, (WindowRect{120, 25, 405, 720}));
    // No file of this name may be left beside the real one after a save.
    EXPECT_FALSE(std::filesystem::exists(dir / "window.json.new"));
}

TEST(WindowPlaceFileTest, AnUnusableFileIsNamedAndCountsAsNothingSaved) {
    TempDir dir;
    const auto file = dir / WindowPlaceFile::kFileName;
    // Each text breaks one rule. 1e30 fails as not being a whole number, while 99999999999 is
    // whole but out of range, so the two get different messages.
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"{\"x\": 1, \"y\": 2, \"width\": 3", "not valid JSON"},
        {"[1, 2, 3, 4]", "must hold a JSON object"},
        {R"({"x": 1, "y": 2, "width": 300})", "missing the field \"height\""},
        {R"({"x": 1, "y": 2, "width": "wide", "height": 500})", "/width: must be a whole number"},
        {R"({"x": 1, "y": 2, "width": 300.5, "height": 500})", "/width: must be a whole number"},
        {R"({"x": 1e30, "y": 2, "width": 300, "height": 500})", "/x: must be a whole number"},
        {R"({"x": 99999999999, "y": 2, "width": 300, "height": 500})", "/x: must be from"},
        {R"({"x": 1, "y": 2, "width": 0, "height": 500})", "/width: must be from 1"},
        {R"({"x": 1, "x": 2, "y": 2, "width": 300, "height": 500})", "/x: given twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // load() reads it.
        std::ofstream(file, std::ios::trunc) << c.text;
        std::string problem;
        EXPECT_FALSE(WindowPlaceFile::load(file, &problem).has_value());
        EXPECT_NE(problem.find(file.string()), std::string::npos) << problem;
        EXPECT_NE(problem.find(c.expected), std::string::npos) << problem;
    }
    std::ofstream(file, std::ios::trunc) << std::string(100'000, ' ');
    std::string problem;
    EXPECT_FALSE(WindowPlaceFile::load(file, &problem).has_value());
    EXPECT_NE(problem.find("too large"), std::string::npos) << problem;

    // A pipe in its place once held the window's opening for ever.
    std::filesystem::remove(file);
    // mkfifo fails if the name is taken, hence the removal above. Opening a pipe to read normally
    // waits for a writer, and none comes here, so load() must notice the pipe without waiting on
    // it.
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    EXPECT_FALSE(WindowPlaceFile::load(file, &problem).has_value());
    EXPECT_NE(problem.find("is a pipe"), std::string::npos) << problem;
}

TEST(WindowPlaceFileTest, AFolderThatCannotBeWrittenIsAnError) {
    TempDir dir;
    std::string error;
    // The folder is not created on the way; the message has to name the path that failed.
    EXPECT_FALSE(WindowPlaceFile::save(dir / "missing" / "window.json", {0, 0, 300, 500}, &error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
}

}  // namespace
