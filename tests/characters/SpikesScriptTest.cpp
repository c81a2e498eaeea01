/*
 * Checks that lava burns spikes away after two seconds, that water leaves them alone, and that
 * they crush what lands on them but show their hit effect once. The drops and figures fall under
 * physics, so the tests wait for a flag before they count frames.
 */
#include "CharacterTestFixture.hpp"
#include "characters/GirlScript.hpp"
#include "characters/SpikesScript.hpp"

namespace {
class SpikesScriptTest : public CharacterTest {
  protected:
    // Returns null once the spikes are destroyed, which the burning test uses as its sign that
    // they are gone.
    SpikesScript* spikes() { return scene().findObjectOfType<SpikesScript>(); }
};

TEST_F(SpikesScriptTest, TheFirstLavaSetsThemBurningAndTheyAreGoneTwoSecondsLater) {
    play({at("Spikes", 0, kFloor + 0.3f)});
    drop(STATES::LAVA, {0.0f, kFloor + 1.4f});
    ASSERT_TRUE(runUntil([&] { return spikes()->isBurned; }, 120));
    EXPECT_EQ(objectsNamed("Fire_B"), 1);
    EXPECT_TRUE(playingCue("WoodBurn"));
    // A second drop a moment later lights nothing new.
    drop(STATES::LAVA, {0.4f, kFloor + 1.0f});
    frames(30);
    EXPECT_EQ(objectsNamed("Fire_B"), 1);
    EXPECT_GT(scene().find("Fire_B")->transform().localScale().x, 1.2f) << "the fire grows as they burn";

    // 84 frames after the 30 above make 114, or 1.9 s. Eight more pass the 2 s mark.
    frames(2 * 60 - 30 - 6);
    EXPECT_NE(spikes(), nullptr) << "still burning just under 2 s after the first drop";
    frames(8);
    EXPECT_EQ(spikes(), nullptr);
    EXPECT_EQ(objectsNamed("Fire_B"), 0);
    EXPECT_EQ(objectsNamed("CFX3_Hit_SmokePuff"), 1);
    EXPECT_FALSE(playingCue("WoodBurn"));
}

TEST_F(SpikesScriptTest, TheyShowTheirHitOnceAndWaterDoesNothing) {
    // A width of 2.4 around -2 spans -3.2 to -0.8, so both figures come down on the spikes, the
    // duck from higher up.
    play({at("Spikes", -2, kFloor + 0.3f, {{"size", {2.4, 0.6}}}), at("Girl", -2.6f, kFloor + 2.0f),
          at("Duck", -1.4f, kFloor + 3.5f)});
    ASSERT_TRUE(runUntil([&] { return the<GirlScript>().isDead; }, 200));
    EXPECT_EQ(the<GirlScript>().currentState, GirlState::smashed) << "spikes crush her by her own rule";
    frames(120);
    EXPECT_TRUE(spikes()->isUsed);
    EXPECT_EQ(objectsNamed("SpikeHit"), 0) << "the one hit effect has come and gone";
    EXPECT_EQ(cueCount("Duck2"), 1) << "the duck came down on them too";

    for (int i = 0; i < 5; ++i) drop(STATES::WATER, {-2.5f + 0.25f * i, kFloor + 1.5f});
    frames(60);
    EXPECT_FALSE(spikes()->isBurned);
}
}  // namespace
