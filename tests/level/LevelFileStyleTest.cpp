// The one style level files are written in: key order, line breaking and numbers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "TempDir.hpp"
#include "app/RunProcess.hpp"
#include "level/LevelFileStyle.hpp"
#include "platform/GameData.hpp"
#include "scenes/GameLevelTemplates.hpp"

namespace {
// The json type keeps object keys sorted by name, so the order and spacing of the input are lost
// in parsing; the key order in the result can come only from the templates. Text that is not JSON
// throws here.
std::string styled(const std::string& text) {
    return LevelFileStyle(GameLevelTemplates::get()).write(nlohmann::json::parse(text));
}

// A file that cannot be opened reads as an empty string rather than an error.
std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(LevelFileStyleTest, KeysComeInTheTemplatesOrderAndObjectsGetALineWhereTheyFit) {
    // The keys are out of order and some numbers carry too many decimals: 10.00049 must become 10,
    // -2.0004 must become -2 and 1.23456 must become 1.235.
    const std::string messy = R"({"objects":[
        {"size":[4.0,0.5],"rotation":10.00049,"position":[-2,-2.0004],"prefab":"Wall"},
        {"DragAndMoveScript":{"shakePrevention":0.01,"pinType":"RemoveOnMax"},"maxSpot":[2.5,2],
         "length":4,"position":[-1,2],"prefab":"Pin"},
        {"text":"A hint long enough that its object cannot share one line with its template and place",
         "prefab":"Hint","position":[0,4]},
        {"prefab":"Drops","fill":[[0,0],[1.23456,0],[0,1]],"state":"WATER"}],
      "threeStarsTime":10,"twoStarsTime":20,"oneStarTime":30,"levelType":"RescueGirl"})";
    // Wall and Drops stay on one line; Pin and Hint break to one key a line, while Pin's inner
    // object still fits on its own. The text ends with a newline.
    const std::string expected = R"({
  "levelType": "RescueGirl",
  "oneStarTime": 30,
  "twoStarsTime": 20,
  "threeStarsTime": 10,
  "objects": [
    { "prefab": "Wall", "position": [-2, -2], "rotation": 10, "size": [4, 0.5] },
    {
      "prefab": "Pin",
      "position": [-1, 2],
      "length": 4,
      "maxSpot": [2.5, 2],
      "DragAndMoveScript": { "pinType": "RemoveOnMax", "shakePrevention": 0.01 }
    },
    {
      "prefab": "Hint",
      "position": [0, 4],
      "text": "A hint long enough that its object cannot share one line with its template and place"
    },
    { "prefab": "Drops", "state": "WATER", "fill": [[0, 0], [1.235, 0], [0, 1]] }
  ]
}
)";
    EXPECT_EQ(styled(messy), expected);
    EXPECT_EQ(styled(expected), expected) << "the style is a fixed point";
}

TEST(LevelFileStyleTest, NumbersKeepAtMostThreeDecimalsAndNeverAMinusZero) {
    // The double nearest 1.0005 lies just below it, so plain three-place printing would give
    // 1.000; the expected 1.001 needs rounding after scaling, where 1000.5 goes up to 1001.
    // -0.0004 rounds to zero and must lose its sign.
    const std::pair<double, const char*> cases[] = {
        {2.0, "2"},       {0.1, "0.1"},     {-0.557, "-0.557"}, {1.0005, "1.001"}, {-0.0004, "0"},
        {4.375, "4.375"}, {1e6, "1000000"}, {-12.34, "-12.34"}, {0.0001, "0"},
    };
    for (auto [value, text] : cases) EXPECT_EQ(LevelFileStyle::number(value), text) << value;
}

TEST(LevelFileStyleTest, EveryShippedLevelIsInTheStyle) {
    int levels = 0;
    for (const auto& entry : std::filesystem::directory_iterator(GameData::levelsDir())) {
        const std::string name = entry.path().filename().string();
        // The whole name has to match, so Level1.solution.json and its like are passed over.
        if (!std::regex_match(name, std::regex(R"(Level[0-9]+\.json)"))) continue;
        ++levels;
        const std::string text = readAll(entry.path());
        EXPECT_EQ(styled(text), text) << name << " is not in the level style (ferrowin --format-level)";
    }
    // Without a lower bound, a folder with no levels would pass with nothing compared.
    EXPECT_GE(levels, 15);
}

// The command rewrites what reads as a level, names what does not with the reader's message and
// leaves it as it was; --check writes nothing and says which files are not in the style.
TEST(LevelFileStyleTest, TheFormatCommandRewritesGoodFilesAndLeavesBrokenOnesAlone) {
    TempDir dir;
    const std::string good = R"({"levelType":"GetFruits","oneStarTime":30,"twoStarsTime":20,
        "threeStarsTime":10,"objects":[{"prefab":"TapFruit","position":[1,1]}]})";
    const std::string broken = R"({"levelType":"GetFruits","oneStarTime":30,"twoStarsTime":20,
        "threeStarsTime":10,"objects":[{"prefab":"Wall","size":[0,1]}]})";
    // Each unnamed stream closes at the end of its statement, so the text is on disk before the
    // command runs.
    std::ofstream(dir / "Level1.json") << good;
    std::ofstream(dir / "Level2.json") << broken;
    const std::string one = (dir / "Level1.json").string(), two = (dir / "Level2.json").string();

    ProcessResult check = runGame({"--format-level", "--check", one});
    EXPECT_EQ(check.exitCode, 1) << check.output;
    EXPECT_NE(check.output.find("Level1.json: not in the level style"), std::string::npos) << check.output;
    EXPECT_EQ(readAll(dir / "Level1.json"), good);

    // One bad file sets the exit code to 2, but the good file beside it is still rewritten.
    ProcessResult r = runGame({"--format-level", one, two});
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("Level2.json: /objects/0/size/0: must be above 0"), std::string::npos)
        << r.output;
    EXPECT_EQ(readAll(dir / "Level2.json"), broken);
    EXPECT_EQ(readAll(dir / "Level1.json"), styled(good));
    EXPECT_FALSE(std::filesystem::exists(dir / "Level1.json.new"));

    // The rewritten file now passes the check that gave 1 before; naming no file at all is an
    // error.
    EXPECT_EQ(runGame({"--format-level", "--check", one}).exitCode, 0);
    EXPECT_EQ(runGame({"--format-level"}).exitCode, 2);
}
}  // namespace
