/*
 * Compares the character section of the run report with the expected JSON, first for a fresh level
 * and then after a duck has burned. A scene that is no level must leave the section out
 * altogether.
 */
#include "CharacterTestFixture.hpp"
#include "characters/CharacterReport.hpp"
#include "characters/DuckScript.hpp"
#include "engine/RunReport.hpp"

namespace {
class CharacterReportTest : public CharacterTest {};

TEST_F(CharacterReportTest, TheReportListsEveryCharacterWithItsStateAndWhetherItIsDead) {
    play({at("Girl", -3, kFloor), at("Duck", 0, kFloor), at("Dinosaur", 3.5f, kFloor)}, "RescueAll");
    nlohmann::json report = RunReport::build();
    ASSERT_TRUE(report.contains("characters"));
    // In the order the level is built in: by template (Dinosaur, Duck, Girl), not by file order.
    const nlohmann::json expected = {
        {{"name", "Enemy"}, {"state", "idle"}, {"dead", false}},
        {{"name", "Duck"}, {"state", "idle"}, {"dead", false}, {"skin", "Brown"}},
        {{"name", "Girl"}, {"state", "idle"}, {"dead", false}}};
    // Whole entries are compared, so an extra key fails as well: the skin belongs to the duck
    // alone.
    EXPECT_EQ(report["characters"], expected);

    drop(STATES::LAVA, the<DuckScript>().transform().position() + Vec2{0.0f, 1.2f});
    ASSERT_TRUE(runUntil([&] { return the<DuckScript>().isDead; }, 120));
    report = RunReport::build();
    // Index 1 is the duck in the build order above. The dinosaur at index 0 must come out
    // unchanged, so one death does not leak into another entry.
    EXPECT_EQ(report["characters"][1],
              (nlohmann::json{{"name", "Duck"}, {"state", "burned"}, {"dead", true}, {"skin", "Burned"}}));
    EXPECT_EQ(report["characters"][0], expected[0]);
}

TEST_F(CharacterReportTest, ScenesThatAreNoLevelHaveNoCharacterSection) {
    ASSERT_TRUE(engine->loadSceneNow("CharacterGallery"));
    frames(2);
    // The section itself is null, and the report then drops the key instead of writing null.
    EXPECT_TRUE(CharacterReport::of(scene()).is_null());
    EXPECT_FALSE(RunReport::build().contains("characters"));
}
}  // namespace
