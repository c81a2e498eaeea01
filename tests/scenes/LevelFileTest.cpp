#include <gtest/gtest.h>

#include <fstream>

#include "TempDir.hpp"
#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "scenes/LevelFile.hpp"
#include "scenes/LevelPrefabs.hpp"
#include "scenes/LevelSceneBuilder.hpp"

namespace {
const char* kGood =
    R"({ "levelType": "GetFruits", "oneStarTime": 30, "twoStarsTime": 20, "threeStarsTime": 10,
  "objects": [
    { "prefab": "Ground", "position": [0, -9], "size": [11, 2] },
    { "prefab": "Wall", "position": [-1, 2], "rotation": 15, "size": [4, 0.5] },
    { "prefab": "TapFruit", "position": [2, 1], "kind": "Pear" },
    { "prefab": "Hint", "text": "Tap!" } ] })";

std::optional<LevelFile> parse(const std::string& text, std::string& error) {
    return LevelFile::parse(text, "Level3.json", LevelPrefabs::standard(), error);
}

// A template with a component section, the way the pins and characters declare theirs.
LevelTemplate sectionTemplate() {
    LevelTemplate t;
    t.prefab = {"Gizmo", [](Scene& s) -> GameObject& { return s.createObject("Gizmo"); }};
    t.fields = {
        LevelField::number("length"), LevelField::number("speed").within(0, 10),
        LevelField::section("DragAndMoveScript", {LevelField::choice("pinType", {"Normal", "RemoveOnMax"}),
                                                  LevelField::integer("steps")})};
    return t;
}

TEST(LevelFileTest, AGoodFileGivesTheLevelAndItsObjects) {
    std::string error;
    auto level = parse(kGood, error);
    ASSERT_TRUE(level) << error;
    EXPECT_EQ(level->levelType, LevelManagerScript::LevelType::GetFruits);
    EXPECT_EQ(level->oneStarTime, 30.0f);
    EXPECT_EQ(level->threeStarsTime, 10.0f);
    ASSERT_EQ(level->objects.size(), 4u);
    EXPECT_EQ(level->objects[1].prefab, "Wall");
    EXPECT_EQ(level->objects[1].position, (Vec2{-1, 2}));
    EXPECT_EQ(level->objects[1].rotation, 15.0f);
    EXPECT_EQ(level->objects[1].vec2("size", {}), (Vec2{4, 0.5f}));
    EXPECT_EQ(level->objects[1].pointer, "/objects/1");
    EXPECT_EQ(level->objects[3].position, (Vec2{0, 0}));
}

TEST(LevelFileTest, ErrorsNameTheFileAndThePlace) {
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

TEST(LevelFileTest, ComponentSectionsAreCheckedFieldByField) {
    LevelPrefabs prefabs;
    prefabs.add(sectionTemplate());
    auto check = [&](const std::string& object, std::string& error) {
        std::string text =
            R"({ "levelType": "RescueGirl", "oneStarTime": 3, "twoStarsTime": 2, "threeStarsTime": 1,
                               "objects": [ { "prefab": "Gizmo", "position": [0, 0] }, )" +
            object + " ] }";
        return LevelFile::parse(text, "Level9.json", prefabs, error);
    };
    std::string error;
    auto level = check(
        R"({ "prefab": "Gizmo", "length": 4, "DragAndMoveScript": { "pinType": "RemoveOnMax", "steps": 3 } })",
        error);
    ASSERT_TRUE(level) << error;
    EXPECT_EQ(level->objects[1].section("DragAndMoveScript").string("pinType"), "RemoveOnMax");
    EXPECT_EQ(level->objects[1].section("DragAndMoveScript").integer("steps", 0), 3);

    struct Case {
        const char* object;
        const char* expected;
    } cases[] = {
        {R"({ "prefab": "Gizmo", "DragAndMoveScript": { "pinType": "Sideways" } })",
         "Level9.json: /objects/1/DragAndMoveScript/pinType: \"Sideways\" is not one of Normal, RemoveOnMax"},
        {R"({ "prefab": "Gizmo", "DragAndMoveScript": { "speed": 2 } })",
         "/objects/1/DragAndMoveScript/speed: unknown field of \"DragAndMoveScript\""},
        {R"({ "prefab": "Gizmo", "DragAndMoveScript": { "steps": 2.5 } })",
         "/objects/1/DragAndMoveScript/steps: must be a whole number, not a number"},
        {R"({ "prefab": "Gizmo", "DragAndMoveScript": [] })",
         "/objects/1/DragAndMoveScript: must be an object"},
        {R"({ "prefab": "Gizmo", "length": true })", "/objects/1/length: must be a number, not a boolean"},
        {R"({ "prefab": "Gizmo", "length": 1e39 })", "/objects/1/length: must be from -1000000 to 1000000"},
        {R"({ "prefab": "Gizmo", "speed": 10.5 })", "/objects/1/speed: must be from 0 to 10"},
        {R"({ "prefab": "Gizmo", "DragAndMoveScript": { "steps": 4294967301 } })",
         "/objects/1/DragAndMoveScript/steps: must be from -1000000 to 1000000"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(check(c.object, error)) << c.object;
        EXPECT_NE(error.find(c.expected), std::string::npos)
            << "got: " << error << "\nwanted: " << c.expected;
    }
}

TEST(LevelFileTest, AKeyWithASlashIsEscapedInThePointer) {
    std::string error;
    parse(R"({ "levelType": "GetFruits", "oneStarTime": 30, "twoStarsTime": 20, "threeStarsTime": 10,
               "objects": [ { "prefab": "Wall", "size": [1, 1], "a/b~c": 1 } ] })",
          error);
    EXPECT_NE(error.find("/objects/0/a~1b~0c: unknown field"), std::string::npos) << error;
}

TEST(LevelFileTest, TheGamesLevelsAreAllGood) {
    EXPECT_EQ(LevelSceneBuilder::checkAll(LevelSceneBuilder::defaultLevelsDir()), std::vector<std::string>{});
}

TEST(LevelFileTest, ABrokenLevelFileOpensAnErrorSceneAndNamesTheProblem) {
    TempDir dir;
    std::ofstream(dir / "Level7.json")
        << R"({ "levelType": "GetFruits", "oneStarTime": 30, "twoStarsTime": 20,
        "threeStarsTime": 10, "objects": [ { "prefab": "Wall", "size": "big" } ] })";
    Engine engine;
    LevelSceneBuilder::registerLevels(engine.scenes(), dir.path());
    EXPECT_FALSE(engine.scenes().has("Level8"));
    EXPECT_FALSE(engine.scenes().has("Level07"));
    ASSERT_TRUE(engine.loadSceneNow("Level7"));
    const std::string& error = engine.loadError();
    EXPECT_NE(error.find("Level7.json: /objects/0/size: must be a point [x, y], not a string"),
              std::string::npos)
        << error;
    EXPECT_EQ(engine.scene().findWithTag("LevelManager"), nullptr) << "nothing of the level is built";
    EXPECT_NE(engine.scene().find("ErrorCanvas/Container/LevelSelectionBtn"), nullptr);
    engine.runFrame(1.0f / 60.0f);
}

TEST(LevelFileTest, TemplatesTakeTheirDesignerFields) {
    std::string error;
    auto level = parse(kGood, error);
    ASSERT_TRUE(level) << error;
    Engine engine;
    engine.scenes().add("Level3", [&](Scene& scene) { LevelSceneBuilder::build(scene, *level); });
    ASSERT_TRUE(engine.loadSceneNow("Level3"));
    GameObject* wall = engine.scene().findWithTag("NotMovable");
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->getComponent<SpriteRenderer>()->size, (Vec2{4, 0.5f}));
    EXPECT_EQ(wall->getComponent<BoxCollider2D>()->size(), (Vec2{4, 0.5f}));
    EXPECT_FLOAT_EQ(wall->transform().rotation(), 15.0f);
    EXPECT_EQ(engine.scene().findGameObjectsWithTag("Fruit").size(), 1u);
    EXPECT_NE(engine.scene().findWithTag("ground"), nullptr);
    EXPECT_NE(engine.scene().findWithTag("Hint"), nullptr);
}
}  // namespace
