// The level's part of the run report: its pins and its live drops by state.
#include <gtest/gtest.h>

#include "PlayfieldTest.hpp"
#include "engine/RunReport.hpp"
#include "liquids/DropPrefab.hpp"
#include "pins/PinPrefab.hpp"
#include "pins/PinReport.hpp"
#include "scenes/LevelSceneBuilder.hpp"

class PinReportTest : public PlayfieldTest {};

TEST_F(PinReportTest, TheReportListsThePinsAndCountsTheDropsByState) {
    LevelSceneBuilder::registerReport();
    open([](Scene& s) {
        PinPrefab::build(s, {0, 0}, 0, 3, {3, 0});
        PinPrefab::build(s, {0, 4}, 0, 3, {2, 4}, DragAndMoveScript::PinType::RemoveOnMax).setName("Gate");
        for (int i = 0; i < 3; ++i)
            s.instantiate(DropPrefab::prefab(DynamicParticle::STATES::WATER), {-4.0f + i, -5});
        s.instantiate(DropPrefab::prefab(DynamicParticle::STATES::LAVA), {4, -5});
    });
    // The finger is never lifted, so the first pin is still gripped when the report is built:
    // `held` is true for it and false for the gate.
    press({0, 0});
    moveTo({3, 0});
    const nlohmann::json report = RunReport::build();
    // The whole object is compared, so GAS must be listed with 0 although the scene has no such
    // drop.
    EXPECT_EQ(report["drops"], (nlohmann::json{{"WATER", 3}, {"GAS", 0}, {"LAVA", 1}}));
    const nlohmann::json& pins = report["pins"];
    // A wrong count has to stop the test here, since indexing a const json array past its end is
    // undefined.
    ASSERT_EQ(pins.size(), 2u);
    EXPECT_EQ(pins[0]["name"], "Pin");
    EXPECT_EQ(pins[0]["type"], "Normal");
    EXPECT_EQ(pins[0]["held"], true);
    EXPECT_EQ(pins[0]["removed"], false);
    // The pin has made a single step of 0.15 from x = 0, though the finger is already at 3.
    EXPECT_NEAR(pins[0]["position"][0].get<double>(), 0.15, 1e-5);
    EXPECT_EQ(pins[1]["name"], "Gate");
    EXPECT_EQ(pins[1]["type"], "RemoveOnMax");
    EXPECT_EQ(pins[1]["held"], false);
}

TEST_F(PinReportTest, ScenesWithoutALevelManagerHaveNeitherSection) {
    // Registered here as well, so the missing sections come from the scene and not from a missing
    // registration.
    LevelSceneBuilder::registerReport();
    engine->scenes().add("Menu", [](Scene& s) { s.createObject("Nothing"); });
    ASSERT_TRUE(engine->loadSceneNow("Menu"));
    const nlohmann::json report = RunReport::build();
    EXPECT_FALSE(report.contains("drops"));
    EXPECT_FALSE(report.contains("pins"));
}
