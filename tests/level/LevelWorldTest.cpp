#include <gtest/gtest.h>

#include "art/Palette.hpp"
#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "level/LevelWorld.hpp"
#include "render/SceneBackground.hpp"
#include "scenes/GameLevelTemplates.hpp"
#include "scenes/LevelFile.hpp"
#include "scenes/LevelSceneBuilder.hpp"

namespace {
TEST(LevelWorld, FifteenLevelsMakeAWorld) {
    const std::pair<int, int> cases[] = {{-3, 0}, {0, 0},  {1, 1},  {15, 1}, {16, 2}, {30, 2},
                                         {31, 3}, {45, 3}, {46, 4}, {60, 4}, {61, 5}};
    for (auto [level, world] : cases) EXPECT_EQ(LevelWorld::of(level), world) << "level " << level;
}

TEST(LevelWorld, EachNamedWorldHasItsTitleAndItsOwnSky) {
    EXPECT_EQ(LevelWorld::title(1), "World 1: Sunny Meadow");
    EXPECT_EQ(LevelWorld::title(2), "World 2: Sandy Dunes");
    EXPECT_EQ(LevelWorld::title(4), "World 4: Fire Mountain");
    EXPECT_EQ(LevelWorld::title(5), "World 5") << "a world past the named ones has a number only";
    EXPECT_EQ(LevelWorld::title(0), "");

    EXPECT_EQ(LevelWorld::backdrop(1).top, Palette::SkyTop) << "the first world keeps the game's sky";
    EXPECT_EQ(LevelWorld::backdrop(1).bottom, Palette::SkyBottom);
    for (int a = 1; a <= LevelWorld::kNamedWorlds; ++a)
        for (int b = a + 1; b <= LevelWorld::kNamedWorlds; ++b)
            EXPECT_NE(LevelWorld::backdrop(a).bottom, LevelWorld::backdrop(b).bottom) << a << " " << b;
    EXPECT_EQ(LevelWorld::backdrop(7).bottom, LevelWorld::backdrop(4).bottom);
}

TEST(LevelWorld, ALevelSceneStandsBeforeItsWorldsSky) {
    std::string error;
    const auto level = LevelFile::parse(
        R"({ "levelType": "GetFruits", "oneStarTime": 30, "twoStarsTime": 20, "threeStarsTime": 10,
             "objects": [ { "prefab": "Wall", "size": [1, 1] } ] })",
        "Level.json", GameLevelTemplates::get(), error);
    ASSERT_TRUE(level) << error;
    Engine engine;
    for (int n : {1, 15, 16, 31})
        engine.scenes().add("Level" + std::to_string(n),
                            [&](Scene& scene) { LevelSceneBuilder::build(scene, *level); });
    const std::pair<int, Color> cases[] = {{1, Palette::SkyBottom},
                                           {15, Palette::SkyBottom},
                                           {16, Palette::DesertBottom},
                                           {31, Palette::CaveBottom}};
    for (auto [n, bottom] : cases) {
        ASSERT_TRUE(engine.loadSceneNow("Level" + std::to_string(n)));
        const SceneBackground* sky = engine.scene().findObjectOfType<SceneBackground>();
        ASSERT_NE(sky, nullptr);
        EXPECT_EQ(sky->bottom, bottom) << "Level" << n;
    }
}
}  // namespace
