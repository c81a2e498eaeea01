// The level being edited: changes checked by the level reader, undone and redone exactly, and
// files opened and saved in the level style without losing anything.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "TempDir.hpp"
#include "platform/GameData.hpp"
#include "scenes/GameLevelTemplates.hpp"
#include "scenes/LevelEditModel.hpp"

namespace {
// Returns the whole file as text, so that levels can be compared character by character.
std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class LevelEditModelTest : public ::testing::Test {
  protected:
    // Every test gets a fresh model, with no history from another test. Its calls return false on
    // failure and put the reason in problem.
    LevelEditModel model{GameLevelTemplates::get()};
    std::string problem;

    // A fatal check ends only this helper, not the test that called it.
    void openShipped(int level) {
        ASSERT_TRUE(model.open(GameData::levelsDir() / ("Level" + std::to_string(level) + ".json"), problem))
            << problem;
    }
    // Finds the first object made from the given template. The result is a position in the objects
    // list, so it holds only until objects before it are added or removed.
    size_t index(const std::string& prefab) {
        for (size_t i = 0; i < model.objectCount(); ++i)
            if (model.level()["objects"][i]["prefab"] == prefab) return i;
        ADD_FAILURE() << "no " << prefab;
        return 0;
    }
};

TEST_F(LevelEditModelTest, OpeningAndSavingEveryShippedLevelWritesTheSameLevel) {
    TempDir dir;
    int levels = 0;
    for (const auto& entry : std::filesystem::directory_iterator(GameData::levelsDir())) {
        const std::string name = entry.path().filename().string();
        // The whole name must match, so other files in the folder are skipped.
        if (!std::regex_match(name, std::regex(R"(Level[0-9]+\.json)"))) continue;
        ++levels;
        ASSERT_TRUE(model.open(entry.path(), problem)) << problem;
        EXPECT_EQ(model.error(), "") << name;
        EXPECT_FALSE(model.unsaved());
        // Saving under a new name makes the copy the model's file, as checked below, and leaves
        // the shipped level untouched.
        ASSERT_TRUE(model.saveAs(dir / name, problem)) << problem;
        // Equal text, not just equal JSON: layout, key order and number style must survive as
        // well.
        EXPECT_EQ(readAll(dir / name), readAll(entry.path())) << name;
        EXPECT_EQ(model.file(), dir / name);
    }
    // Without this, an empty or wrong folder would pass with no level compared.
    EXPECT_GE(levels, 15);
}

// Each kind of change is one step: undone, the level is exactly as before; redone, as after.
TEST_F(LevelEditModelTest, UndoOfEachKindOfChangeRestoresTheLevelExactly) {
    openShipped(12);
    // Taken once for all the changes below. They stay right because each change is undone before
    // the next one runs.
    const size_t wall = index("Wall"), pin = index("SlidePin");
    // The changes are only stored here and run one by one in the loop, so each reads the level as
    // it is at that moment.
    const std::vector<std::pair<const char*, std::function<bool()>>> changes = {
        {"place",
         [&] {
             return model.place("Pin", {1, 1}, problem);
         }},
        {"place unplaced",
         [&] {
             // Drops take a fill instead of a position, so placing them writes a different field
             // than placing a Pin does.
             return model.place("Drops", {0, 2}, problem);
         }},
        {"move",
         [&] {
             // Two objects moved in one call must make one undo step, not two.
             return model.move({wall, pin}, {0.3f, -0.1f}, problem);
         }},
        {"remove",
         [&] {
             // Both indices refer to the list as it is before the call, so removing one object
             // must not shift the other's.
             return model.remove({pin, wall}, problem);
         }},
        {"duplicate", [&] { return model.duplicate({pin}, problem); }},
        {"field",
         [&] {
             return model.setField(wall, "size", {2, 0.5}, problem);
         }},
        {"section field",
         [&] {
             // A value the level does not hold already, whatever the level's own.
             const size_t spring = index("LavaGeneratorWithTimeLimit");
             const double held =
                 model.level()["objects"][spring]["LavaGeneratorWithTImeLimit"].value("timeLimit", 10.0);
             // A slash in the path leads to a field inside one of the object's sections.
             return model.setField(spring, "LavaGeneratorWithTImeLimit/timeLimit", held + 0.5, problem);
         }},
        {"level field",
         [&] {
             // No index means a field of the level itself. Going down by one keeps the value at or
             // below twoStarsTime, which the reader demands.
             return model.setField(std::nullopt, "threeStarsTime",
                                   model.level()["threeStarsTime"].get<double>() - 1, problem);
         }},
        {"hint", [&] { return model.setHint("Slide it out when the spring stops!", problem); }},
    };
    for (const auto& [what, change] : changes) {
        const std::string before = model.text();
        const size_t depth = model.undoDepth();
        ASSERT_TRUE(change()) << what << ": " << problem;
        const std::string after = model.text();
        // A change that altered nothing would make the undo check below pass without proving
        // anything.
        EXPECT_NE(after, before) << what;
        EXPECT_EQ(model.undoDepth(), depth + 1) << what << " is one step";
        EXPECT_TRUE(model.unsaved()) << what;
        ASSERT_TRUE(model.undo());
        EXPECT_EQ(model.text(), before) << what;
        ASSERT_TRUE(model.redo());
        EXPECT_EQ(model.text(), after) << what;
        // Leaves the level as the file has it, so the next change starts from the same state and
        // the indices still fit.
        ASSERT_TRUE(model.undo());
    }
    EXPECT_FALSE(model.unsaved()) << "everything undone is the file again";
}

// The level settings' hint is its first Hint's text; a level without one gets one over the play area.
TEST_F(LevelEditModelTest, TheHintIsTheFirstHintsTextOrANewHint) {
    openShipped(12);
    // The test relies on this level having a hint to begin with.
    ASSERT_TRUE(model.hint());
    const size_t objects = model.objectCount();
    ASSERT_TRUE(model.setHint("Wait for it!", problem)) << problem;
    EXPECT_EQ(model.hint(), "Wait for it!");
    // The existing Hint's text was changed in place; no second one was added.
    EXPECT_EQ(model.objectCount(), objects);
    ASSERT_TRUE(model.remove({index("Hint")}, problem));
    EXPECT_EQ(model.hint(), std::nullopt);
    ASSERT_TRUE(model.setHint("A new hint", problem)) << problem;
    EXPECT_EQ(model.hint(), "A new hint");
    // The removal took one object away and the new hint put one back, so the count is the same as
    // at the start.
    EXPECT_EQ(model.objectCount(), objects);
    EXPECT_TRUE(model.checked()) << model.error();
}

TEST_F(LevelEditModelTest, MovingAnObjectTakesItsPlacesInTheWorldAlong) {
    // No level is opened first: a new model can be edited straight away.
    ASSERT_TRUE(model.place("Pin", {1, 1}, problem)) << problem;
    ASSERT_TRUE(model.place("Drops", {0, 0}, problem)) << problem;
    // New objects go to the end of the list, so these are the last two, in the order they were
    // placed.
    const size_t pin = model.objectCount() - 2, drops = pin + 1;
    ASSERT_TRUE(model.move({pin, drops}, {1, 2}, problem)) << problem;
    EXPECT_EQ(model.level()["objects"][pin]["position"], nlohmann::json({2, 3}));
    // The Pin was placed with its maxSpot two units to its right, at (3, 1). That is a place in
    // the world, so it moves by (1, 2) as well.
    EXPECT_EQ(model.level()["objects"][pin]["maxSpot"], nlohmann::json({4, 3}));
    // The fill was placed around the point as (-0.5, -0.5) with size 1 x 1. Only the corner moves;
    // the width and height stay.
    EXPECT_EQ(model.level()["objects"][drops]["fill"], nlohmann::json({0.5, 1.5, 1, 1}));
    EXPECT_FALSE(model.level()["objects"][drops].contains("position")) << "a fill takes no position";
}

TEST_F(LevelEditModelTest, AValueOutOfRangeIsRefusedWithTheReadersMessageAndChangesNothing) {
    openShipped(12);
    const std::string before = model.text();
    const size_t wall = index("Wall");
    EXPECT_FALSE(model.setField(wall, "size", {0, 1}, problem));
    // The message gives the file, the path to the exact number and the rule it broke. The 0 at the
    // end of the path is the width, the first number of size.
    EXPECT_NE(problem.find("Level12.json: /objects/" + std::to_string(wall) + "/size/0: must be above 0"),
              std::string::npos)
        << problem;
    // This value is refused for its relation to another field, so checking a field on its own
    // would not be enough.
    EXPECT_FALSE(model.setField(std::nullopt, "threeStarsTime", 99, problem));
    EXPECT_NE(problem.find("/threeStarsTime: must not be above twoStarsTime"), std::string::npos) << problem;
    EXPECT_FALSE(model.place("NoSuchThing", {0, 0}, problem));
    EXPECT_EQ(model.text(), before);
    // A refused change leaves no step behind, or the next undo would seem to do nothing.
    EXPECT_EQ(model.undoDepth(), 0u);
    EXPECT_FALSE(model.unsaved());
}

TEST_F(LevelEditModelTest, AtLeastTwoHundredStepsAreUndone) {
    openShipped(3);
    const std::string original = model.text();
    // Small moves of the same object are not merged: each call is a step of its own.
    for (int i = 0; i < 250; ++i) ASSERT_TRUE(model.move({0}, {0.01f, 0}, problem)) << problem;
    EXPECT_GE(model.undoDepth(), 200u);
    // undo() returns false once nothing is left, which ends the loop.
    while (model.undo()) {
    }
    // The text must match exactly after 250 steps. An undo that moved the object back by 0.01 each
    // time could leave rounding errors behind.
    EXPECT_EQ(model.text(), original);
    // Holds only if none of the 250 steps was dropped from the history.
    EXPECT_EQ(model.redoDepth(), 250u);
}

TEST_F(LevelEditModelTest, AFileWithAnErrorOpensAsItIsWithItsErrorAndCanBeMended) {
    TempDir dir;
    // Two objects are wrong on purpose, a width of 0 and an unknown template, to show that errors
    // are reported one at a time, in order.
    const std::string broken = R"({"levelType": "GetFruits", "oneStarTime": 30, "twoStarsTime": 20,
        "threeStarsTime": 10, "objects": [{"prefab": "Wall", "size": [0, 1]}, {"prefab": "Mystery"}]})";
    std::ofstream(dir / "Level1.json") << broken;
    // A level that breaks the rules still opens, and what is wrong with it is read from error().
    ASSERT_TRUE(model.open(dir / "Level1.json", problem)) << problem;
    EXPECT_NE(model.error().find("Level1.json: /objects/0/size/0: must be above 0"), std::string::npos)
        << model.error();
    EXPECT_EQ(model.level(), nlohmann::json::parse(broken)) << "nothing of it is lost";
    // Accepted although the second object is still wrong: an error elsewhere must not block a
    // mend, or a file with two errors could never be repaired here.
    ASSERT_TRUE(model.setField(0, "size", {1, 1}, problem));
    EXPECT_NE(model.error().find("/objects/1/prefab: no template named \"Mystery\""), std::string::npos);
    ASSERT_TRUE(model.remove({1}, problem));
    EXPECT_EQ(model.error(), "");

    std::ofstream(dir / "Level2.json") << "{ not json";
    // Text that is not JSON gives no level to edit, so here opening itself fails.
    EXPECT_FALSE(model.open(dir / "Level2.json", problem));
    EXPECT_NE(problem.find("Level2.json: line 1"), std::string::npos) << problem;
    EXPECT_EQ(model.file(), dir / "Level1.json") << "the level open stays open";
}

// A save that cannot be written says why and keeps every edit, still unsaved.
TEST_F(LevelEditModelTest, ASaveThatFailsReportsAndKeepsTheEdits) {
    TempDir dir;
    std::filesystem::create_directory(dir / "locked");
    // Saved while the folder can still be written, which gives the model a file of its own. The
    // wall placed next is the edit that must not be lost.
    ASSERT_TRUE(model.saveAs(dir / "locked" / "Level1.json", problem)) << problem;
    ASSERT_TRUE(model.place("Wall", {0, 0}, problem));
    const std::string edited = model.text();
    // A folder without write permission (for a user) and a "folder" that is a file (for anyone).
    std::filesystem::permissions(dir / "locked",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    std::ofstream(dir / "plain") << "x";
    // No file can be made below something that is not a folder, so this fails even for root.
    EXPECT_FALSE(model.saveAs(dir / "plain" / "Level1.json", problem));
    EXPECT_NE(problem.find("plain/Level1.json: cannot be written"), std::string::npos) << problem;
    // Root ignores the permission bits, so this save would succeed there. For others it fails
    // because saving needs to create a file in the folder; overwriting the existing one in place
    // would not need the folder's permission.
    if (getuid() != 0) {
        EXPECT_FALSE(model.save(problem));
    }
    // Gives the rights back so the folder's content can be deleted again. The checks since they
    // were taken away are all non-fatal, so this line is reached even when one fails.
    std::filesystem::permissions(dir / "locked", std::filesystem::perms::owner_all);
    EXPECT_TRUE(model.unsaved() || getuid() == 0);
    EXPECT_EQ(model.text(), edited);
    EXPECT_EQ(model.file(), dir / "locked" / "Level1.json") << "a failed save-as keeps the file it had";
}
}  // namespace
