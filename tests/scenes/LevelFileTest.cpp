/*
 * Checks how a level's JSON text becomes a list of placed objects, and how that list becomes a
 * running scene. Most tests hand text straight to the parser and compare either the parsed values
 * or a piece of the error message, which carries a pointer such as /objects/1 to the faulty spot.
 * The later tests go through an Engine: a level is registered under its name, loaded, and its
 * objects are then found by tag or path. A level that fails to parse has to name its problem and
 * still leave a scene the player can get out of.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "TempDir.hpp"
#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "level/TapFruitScript.hpp"
#include "render/SpriteRenderer.hpp"
#include "scenes/GameLevelTemplates.hpp"
#include "scenes/LevelFile.hpp"
#include "scenes/LevelSceneBuilder.hpp"

namespace {
// The level that the parsing test and the building test share, so its values and the order of its
// objects are repeated in their checks. The Wall at index 1 sets position, rotation and size,
// while the Hint at index 3 gives neither position nor size and so shows what is filled in for a
// field left out.
const char* kGood =
    R"({ "levelType": "GetFruits", "oneStarTime": 30, "twoStarsTime": 20, "threeStarsTime": 10,
  "objects": [
    { "prefab": "Ground", "position": [0, -9], "size": [11, 2] },
    { "prefab": "Wall", "position": [-1, 2], "rotation": 15, "size": [4, 0.5] },
    { "prefab": "TapFruit", "position": [2, 1], "kind": "Pear" },
    { "prefab": "Hint", "text": "Tap!" } ] })";

// Gives an empty optional when the text is refused, with the reason in `error`. The fixed name
// "Level3.json" is the one that expected messages start with; no file of that name is read.
std::optional<LevelFile> parse(const std::string& text, std::string& error) {
    return LevelFile::parse(text, "Level3.json", GameLevelTemplates::get(), error);
}

// A level of the given objects.
std::string levelOf(const std::string& objects) {
    // The list's brackets are added here, so callers pass bare objects separated by commas, and
    // their first object is /objects/0 in an error. The times 30, 20 and 10 are in the falling
    // order the parser asks for, so that a refusal comes from the objects.
    return R"({ "levelType": "GetFruits", "oneStarTime": 30, "twoStarsTime": 20, "threeStarsTime": 10,
                "objects": [ )" +
           objects + " ] }";
}

TEST(LevelFileTest, AGoodFileGivesTheLevelAndItsObjects) {
    std::string error;
    auto level = parse(kGood, error);
    ASSERT_TRUE(level) << error;
    EXPECT_EQ(level->levelType, LevelManagerScript::LevelType::GetFruits);
    EXPECT_EQ(level->oneStarTime, 30.0f);
    EXPECT_EQ(level->threeStarsTime, 10.0f);
    // Stops the test on a wrong count, since the lines below index into the list up to 3.
    ASSERT_EQ(level->objects.size(), 4u);
    const LevelObject& wall = level->objects[1];
    EXPECT_EQ(wall.prefab(), "Wall");
    EXPECT_EQ(wall.position, (Vec2{-1, 2}));
    EXPECT_EQ(wall.rotation, 15.0f);
    // The Wall has four keys in the text but one setting: prefab, position and rotation have
    // members of their own, and what remains is the template's own field, size.
    ASSERT_EQ(wall.settings.size(), 1u);
    EXPECT_EQ(wall.settings[0].field->name, "size");
    EXPECT_EQ(std::get<Vec2>(wall.settings[0].value), (Vec2{4, 0.5f}));
    // Each object remembers its place in the file, counted from 0, so the second object is
    // /objects/1.
    EXPECT_EQ(wall.pointer, "/objects/1");
    // The Hint names no position, which puts it at the origin instead of failing the parse.
    EXPECT_EQ(level->objects[3].position, (Vec2{0, 0}));
}

TEST(LevelFileTest, ErrorsNameTheFileAndThePlace) {
    // `expected` is a part of the message, not the whole: cases that begin with "Level3.json:"
    // also pin the file name, the others start at the pointer. Each text holds a single fault, so
    // the message can't depend on which of several faults is met first.
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {R"([1, 2])", "Level3.json: (top): a level file must be a JSON object"},
        {R"({ "levelType": "GetFruits", "oneStarTime": 30, "twoStarsTime": 20, "threeStarsTime": 10,
              "objects": [], "music": "loud" })",
         "Level3.json: /music: unknown field"},
        {R"({ "levelType": "GetFruits", "oneStarTime": 30, "twoStarsTime": 20, "objects": [] })",
         "Level3.json: (top): missing the field \"threeStarsTime\""},
        {R"({ "levelType": "SaveTheCat", "oneStarTime": 30, "twoStarsTime": 20, "threeStarsTime": 10, "objects": [] })",
         "/levelType: \"SaveTheCat\" is not one of RescueDucks, RescueDuck, RescueGirl, GetFruits, "
         "RescueAll, GetRing"},
        {R"({ "levelType": "GetFruits", "oneStarTime": "30", "twoStarsTime": 20, "threeStarsTime": 10, "objects": [] })",
         "/oneStarTime: must be a number, not a string"},
        {R"({ "levelType": "GetFruits", "oneStarTime": 30, "twoStarsTime": 40, "threeStarsTime": 10, "objects": [] })",
         "/twoStarsTime: must not be above oneStarTime"},
        {R"({ "levelType": "GetFruits", "oneStarTime": 30, "twoStarsTime": 20, "threeStarsTime": 0, "objects": [] })",
         "/threeStarsTime: must be above 0"},
        {R"({ "levelType": "GetFruits", "oneStarTime": 30, "twoStarsTime": 20, "threeStarsTime": 10, "objects": {} })",
         "/objects: must be a list"},
        {R"({ "levelType": "GetFruits", "oneStarTime": 30, "twoStarsTime": 20, "threeStarsTime": 10,
              "objects": [ { "prefab": "Wall", "size": [1, 1] }, { "prefab": "Wal", "size": [1, 1] } ] })",
         "/objects/1/prefab: no template named \"Wal\" (known: "},
        {R"({ "levelType": "GetFruits", "oneStarTime": 30, "twoStarsTime": 20, "threeStarsTime": 10,
              "objects": [ { "position": [0, 0] } ] })",
         "/objects/0: needs the field \"prefab\""},
        {R"({ "levelType": "GetFruits", "oneStarTime": 30, "twoStarsTime": 20, "threeStarsTime": 10,
              "objects": [ { "prefab": "Wall" } ] })",
         "/objects/0: template \"Wall\" needs the field \"size\""},
        {R"({ "levelType": "GetFruits", "oneStarTime": 30, "twoStarsTime": 20, "threeStarsTime": 10,
              "objects": [ { "prefab": "Wall", "size": [1, 1], "colour": "red" } ] })",
         "/objects/0/colour: unknown field of template \"Wall\""},
        {R"({ "levelType": "GetFruits", "oneStarTime": 30, "twoStarsTime": 20, "threeStarsTime": 10,
              "objects": [ { "prefab": "Wall", "size": [1, -1] } ] })",
         "/objects/0/size/1: must be above 0"},
        {R"({ "levelType": "GetFruits", "oneStarTime": 30, "twoStarsTime": 20, "threeStarsTime": 10,
              "objects": [ { "prefab": "Wall", "size": [1, 1], "position": [1, 2, 3] } ] })",
         "/objects/0/position: must be a point [x, y], not a list of 3"},
        {R"({ "levelType": "GetFruits", "oneStarTime": 30, "twoStarsTime": 20, "threeStarsTime": 10,
              "objects": [ { "prefab": "TapFruit", "kind": "Banana" } ] })",
         "/objects/0/kind: \"Banana\" is not one of Apple, Pear, Cherry"},
        {R"({ "levelType": "GetFruits", "oneStarTime": 30, "twoStarsTime": 20, "threeStarsTime": 10,
              "objects": [], "designNotes": { "share-won": "" } })",
         "/designNotes/share-won: must not be empty"},
        {R"({ "levelType": "GetFruits", "oneStarTime": 30, "twoStarsTime": 20, "threeStarsTime": 10,
              "objects": [], "designNotes": ["share-won"] })",
         "/designNotes: must be an object"},
        {R"({ "levelType": "GetFruits", "oneStarTime": 30, "twoStarsTime": 20, "threeStarsTime": 10,
              "objects": [], "solverDepth": 9 })",
         "/solverDepth: must be from 1 to 8"},
        {"{ \"levelType\": \"GetFruits\",\n  \"oneStarTime\": 30,, }",
         "Level3.json: line 2, column 21: not valid JSON"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos)
            << "got: " << error << "\nwanted: " << c.expected;
    }
}

// The pins', drops' and sources' fields: sections field by field, choices, parts of points and
// rectangles, and what a level may hold of drops.
TEST(LevelFileTest, TemplateFieldsAndSectionsAreCheckedWithTheirPlace) {
    // The drop counts follow from fill and spacing. A 20 by 20 fill at 0.24 has 83 drops a side
    // (20 / 0.24 = 83.3), so 83 * 83 = 6889, and the same square written as a polygon must give
    // the same number. In the case of three objects, 40 * 56 = 2240, one single drop makes 2241,
    // and 40 * 20 = 800 more reach 3041, above 3000; the blame falls on the object that crosses
    // the limit, /objects/2.
    struct Case {
        const char* objects;
        const char* expected;
    } cases[] = {
        {R"({ "prefab": "Pin", "maxSpot": [2, 0], "DragAndMoveScript": { "speed": 2 } })",
         "Level3.json: /objects/0/DragAndMoveScript/speed: unknown field of \"DragAndMoveScript\" (known: "
         "pinType, shakePrevention)"},
        {R"({ "prefab": "Pin", "maxSpot": [2, 0], "DragAndMoveScript": { "pinType": "Sideways" } })",
         "Level3.json: /objects/0/DragAndMoveScript/pinType: \"Sideways\" is not one of Normal, RemoveOnMax, "
         "MoveSideWays"},
        {R"({ "prefab": "Pin", "maxSpot": [2, 0], "DragAndMoveScript": { "shakePrevention": 2 } })",
         "/objects/0/DragAndMoveScript/shakePrevention: must be from 0 to 1"},
        {R"({ "prefab": "Pin", "maxSpot": [2, 0], "DragAndMoveScript": [] })",
         "/objects/0/DragAndMoveScript: must be an object, not a list"},
        {R"({ "prefab": "Pin", "length": 4 })", "/objects/0: template \"Pin\" needs the field \"maxSpot\""},
        {R"({ "prefab": "Pin", "maxSpot": [2, 0], "length": 0 })", "/objects/0/length: must be above 0"},
        {R"({ "prefab": "Drops", "state": "WATER", "fill": [0, 0, 0, 2] })",
         "/objects/0/fill/2: must be above 0"},
        {R"({ "prefab": "Drops", "state": "WATER", "fill": [0, 0, 2] })",
         "/objects/0/fill: must be a rectangle [x, y, width, height] or a polygon (a list of at least 3 "
         "points), not a list of 3"},
        {R"({ "prefab": "Drops", "state": "WATER", "fill": [[0, 0], [2, 0]] })",
         "/objects/0/fill: must have at least 3 entries"},
        {R"({ "prefab": "Drops", "state": "WATER", "fill": [[0, 0], [2, 0], [2]] })",
         "/objects/0/fill/2: must be a point [x, y], not a list of 1"},
        {R"({ "prefab": "Drops", "state": "WATER", "fill": [[0, 0], [2, 0], [1, 2000]] })",
         "/objects/0/fill/2/1: must be from -1000 to 1000"},
        {R"({ "prefab": "Drops", "state": "WATER", "fill": [[0, 0], 2, [1, 2]] })",
         "/objects/0/fill/1: must be a point [x, y], not a whole number"},
        {R"({ "prefab": "Drops", "state": "NONE", "fill": [0, 0, 2, 2] })",
         "/objects/0/state: \"NONE\" is not one of WATER, GAS, LAVA"},
        {R"({ "prefab": "Drops", "state": "LAVA", "fill": [0, 0, 2, 2], "position": [1, 1] })",
         "/objects/0/position: unknown field of template \"Drops\" (known: prefab, state, fill, spacing)"},
        {R"({ "prefab": "Drops", "state": "LAVA", "fill": [0, 0, 2, 2], "spacing": 0.1 })",
         "/objects/0/spacing: must be from 0.24 to 10"},
        {R"({ "prefab": "Drops", "state": "LAVA", "fill": [-10, -10, 20, 20], "spacing": 0.24 })",
         "Level3.json: /objects/0: makes 6889 drops, which brings the level to 6889, more than the 3000 a "
         "level "
         "may hold"},
        // Each fill is within the limit; the second brings the level past it.
        {R"({ "prefab": "Drops", "state": "WATER", "fill": [-5, -2, 10, 14], "spacing": 0.25 },
            { "prefab": "Drop", "position": [0, 6] },
            { "prefab": "Drops", "state": "LAVA", "fill": [-5, -8, 10, 5], "spacing": 0.25 })",
         "/objects/2: makes 800 drops, which brings the level to 3041"},
        {R"({ "prefab": "Drops", "state": "LAVA", "fill": [[-10, -10], [10, -10], [10, 10], [-10, 10]],
              "spacing": 0.24 })",
         "Level3.json: /objects/0: makes 6889 drops"},
        {R"({ "prefab": "LavaGenerator", "LavaGeneratorScript": { "i": 2.5 } })",
         "/objects/0/LavaGeneratorScript/i: must be a whole number, not a number"},
        {R"({ "prefab": "LavaGenerator", "drop": "OIL" })",
         "/objects/0/drop: \"OIL\" is not one of WATER, GAS, LAVA"},
        {R"({ "prefab": "ParticleGenerator", "ParticleGenerator": { "particleForce": [1, 2, 3] } })",
         "/objects/0/ParticleGenerator/particleForce: must be a vector [x, y], not a list of 3"},
        {R"({ "prefab": "Drain", "size": [1e6, 1] })", "/objects/0/size/0: must be at most 500"},
        // A life of 0 gave steam a scale of 0/0.
        {R"({ "prefab": "ParticleGenerator", "ParticleGenerator": { "PARTICLE_LIFETIME": 0 } })",
         "/objects/0/ParticleGenerator/PARTICLE_LIFETIME: must be from 1 to 3600"},
    };
    // `objects` goes through levelOf, so these cases reach the object checks with a sound level
    // around them.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parse(levelOf(c.objects), error)) << c.objects;
        EXPECT_NE(error.find(c.expected), std::string::npos)
            << "got: " << error << "\nwanted: " << c.expected;
    }
}

// A thousand pins (or three thousand boulders) on one point once took 38 s and 7 GB for a second
// of play: a level holds at most 250 moving bodies placed one by one, a pin counting as two.
TEST(LevelFileTest, ALevelHoldsOnlySoManyMovingBodies) {
    // Joins `count` copies with commas between them and none at the ends, because JSON refuses a
    // stray comma. The result can be joined to another run with ", " as long as neither is empty.
    auto many = [](const std::string& object, int count) {
        std::string objects;
        for (int i = 0; i < count; ++i) objects += (i ? ", " : "") + object;
        return objects;
    };
    const std::string pin = R"({ "prefab": "Pin", "maxSpot": [2, 0] })";
    const std::string boulder = R"({ "prefab": "Boulder" })";
    const std::string drop = R"({ "prefab": "Drop" })";
    // One string serves all the parses below, so each search of it has to come right after the
    // parse whose message it checks.
    std::string error;
    // 125 pins at 2 bodies each are exactly 250: the limit itself is still allowed.
    EXPECT_TRUE(parse(levelOf(many(pin, 125)), error)) << error;
    // Single drops count as bodies too, so 150 boulders and 100 drops also land on 250 exactly.
    EXPECT_TRUE(parse(levelOf(many(boulder, 150) + ", " + many(drop, 100)), error)) << error;
    // The 126th pin has index 125 and takes the total from 250 to 252, which is why the message
    // below names /objects/125.
    EXPECT_FALSE(parse(levelOf(many(pin, 126)), error));
    EXPECT_NE(
        error.find("Level3.json: /objects/125: makes 2 moving bodies, which brings the level to 252, more "
                   "than the 250 a level may hold (a pin counts as 2"),
        std::string::npos)
        << error;
    // 200 + 51 = 251, one too many. The last drop is the one over the limit, and its index is 250
    // since counting starts at 0.
    EXPECT_FALSE(parse(levelOf(many(boulder, 200) + ", " + many(drop, 51)), error));
    EXPECT_NE(error.find("/objects/250: makes 1 moving bodies"), std::string::npos) << error;
    // Fills of drops are spaced out: they keep to the drops' own limit.
    EXPECT_TRUE(parse(levelOf(many(boulder, 250) + R"(, { "prefab": "Drops", "state": "WATER",
                                                          "fill": [-5, -2, 10, 14], "spacing": 0.25 })"),
                      error))
        << error;
}

// In a JSON Pointer "/" separates the steps, so a slash inside a key is written ~1 and a tilde ~0.
// The key a/b~c therefore reads a~1b~0c; left as it is, it would look like two steps.
TEST(LevelFileTest, AKeyWithASlashIsEscapedInThePointer) {
    std::string error;
    parse(R"({ "levelType": "GetFruits", "oneStarTime": 30, "twoStarsTime": 20, "threeStarsTime": 10,
               "objects": [ { "prefab": "Wall", "size": [1, 1], "a/b~c": 1 } ] })",
          error);
    EXPECT_NE(error.find("/objects/0/a~1b~0c: unknown field"), std::string::npos) << error;
}

TEST(LevelFileTest, TheGamesLevelsAreAllGood) {
    // checkAll returns the problems as a list, and comparing it with an empty one prints them all
    // when a level is bad, where a plain true or false would not.
    EXPECT_EQ(LevelSceneBuilder::checkAll(LevelSceneBuilder::defaultLevelsDir()), std::vector<std::string>{});
}

TEST(LevelFileTest, ABrokenLevelFileOpensAnErrorSceneAndNamesTheProblem) {
    TempDir dir;
    // The stream is a temporary, closed at the end of this statement, so the file is complete on
    // disk before registerLevels looks at the folder.
    std::ofstream(dir / "Level7.json")
        << R"({ "levelType": "GetFruits", "oneStarTime": 30, "twoStarsTime": 20,
        "threeStarsTime": 10, "objects": [ { "prefab": "Wall", "size": "big" } ] })";
    Engine engine;
    LevelSceneBuilder::registerLevels(engine.scenes(), dir.path());
    // Scenes come from the files found: the folder holds just Level7.json, so neither a
    // neighbouring number nor the same number with a leading zero is known.
    EXPECT_FALSE(engine.scenes().has("Level8"));
    EXPECT_FALSE(engine.scenes().has("Level07"));
    // Loading succeeds although the level is broken, because an error scene is built in its place;
    // the failure shows in loadError instead of the return value.
    ASSERT_TRUE(engine.loadSceneNow("Level7"));
    const std::string& error = engine.loadError();
    EXPECT_NE(error.find("Level7.json: /objects/0/size: must be a size [width, height], not a string"),
              std::string::npos)
        << error;
    EXPECT_EQ(engine.scene().findWithTag("LevelManager"), nullptr) << "nothing of the level is built";
    EXPECT_NE(engine.scene().find("ErrorCanvas/Container/LevelSelectionBtn"), nullptr);
    // Runs the error scene for one frame, to see that it can update without a level manager in it.
    engine.runFrame(1.0f / 60.0f);
}

TEST(LevelFileTest, TemplatesTakeTheirDesignerFields) {
    std::string error;
    auto level = parse(kGood, error);
    ASSERT_TRUE(level) << error;
    Engine engine;
    // The builder captures `level` by reference and runs when the scene is loaded, so `level` has
    // to outlive the registration; it is declared before the engine and is destroyed after it.
    engine.scenes().add("Level3", [&](Scene& scene) { LevelSceneBuilder::build(scene, *level); });
    ASSERT_TRUE(engine.loadSceneNow("Level3"));
    GameObject* wall = engine.scene().findWithTag("NotMovable");
    ASSERT_NE(wall, nullptr);
    // The one size in the file has to reach both the sprite and the collider, or the wall would
    // look larger or smaller than what things bump into.
    EXPECT_EQ(wall->getComponent<SpriteRenderer>()->size, (Vec2{4, 0.5f}));
    EXPECT_EQ(wall->getComponent<BoxCollider2D>()->size(), (Vec2{4, 0.5f}));
    EXPECT_FLOAT_EQ(wall->transform().rotation(), 15.0f);
    // An ASSERT, because the next line uses the found fruit without a null check.
    ASSERT_EQ(engine.scene().findGameObjectsWithTag("Fruit").size(), 1u);
    EXPECT_EQ(engine.scene().findWithTag("Fruit")->getComponent<TapFruitScript>()->kind,
              TapFruitScript::Kind::Pear);
    EXPECT_NE(engine.scene().findWithTag("ground"), nullptr);
    GameObject* hint = engine.scene().findWithTag("Hint");
    ASSERT_NE(hint, nullptr);
    // The level text has no size for the Hint, so 7 by 1.5 can't have come from the file.
    EXPECT_EQ(hint->getComponent<SpriteRenderer>()->size, (Vec2{7, 1.5f})) << "the template's own size";
}
}  // namespace
