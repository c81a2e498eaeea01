/*
 * Checks how fruit is collected, pulled towards the girl and destroyed. Fruit reaches her either
 * by falling or, when ShouldBeMagnetize is set, by flying to her from within her fear area. What
 * is left is counted by tag, and taking the last item starts the win countdown, while lava
 * destroying one loses the level. Most waits are for a count to change, since the fall takes a
 * varying number of frames.
 */
#include "CharacterTestFixture.hpp"
#include "characters/GirlScript.hpp"
#include "characters/fruitScript.hpp"

namespace {
class FruitScriptTest : public CharacterTest {
  protected:
    static nlohmann::json fruit(float x, float y, bool magnet = true, const std::string& prefab = "Fruit") {
        return at(prefab, x, y, {{"fruitScript", {{"ShouldBeMagnetize", magnet}}}});
    }
    static nlohmann::json shelf(float x, float y, float width) {
        return {{"prefab", "Wall"}, {"position", {x, y}}, {"size", {width, 0.3}}};
    }
    // Counts by tag and not by name, so a ring is included: in the magnet test one remains after
    // the fruit itself is gone.
    int fruitLeft() { return static_cast<int>(scene().findGameObjectsWithTag("Fruit").size()); }
    int collectionCues() { return cueCount("GetFruit1") + cueCount("GetFruit2") + cueCount("GetFruit3"); }
};

TEST_F(FruitScriptTest, ThreeFruitFallingOnHerStartTheCountdownWithTheLast) {
    // The starting heights are 2 apart, so the fruit arrive one after another and the count can be
    // caught at 1. The magnet is off, which leaves falling as the only way to her.
    play({at("Girl", 0, kFloor), fruit(0, -2, false), fruit(0.1f, 0, false), fruit(-0.1f, 2, false)},
         "GetFruits");
    ASSERT_TRUE(runUntil([&] { return fruitLeft() == 1; }, 400));
    EXPECT_FALSE(manager().isCountingDown) << "two of three taken";
    ASSERT_TRUE(runUntil([&] { return fruitLeft() == 0; }, 400));
    EXPECT_TRUE(manager().isCountingDown) << "the last one starts the countdown";
    EXPECT_EQ(collectionCues(), 3);
    EXPECT_EQ(loses(), 0);
}

TEST_F(FruitScriptTest, AFruitInHerFearAreaFliesToHerAcrossAGap) {
    // The fruit rests on a shelf across a gap from her; it cannot fall onto her.
    play({at("Girl", 2.5f, kFloor), shelf(1.0f, -6.5f, 1.4f), fruit(1.2f, -6.0f), at("Ring", 4.0f, -3.0f)},
         "GetRing");
    fruitScript* flyer = nullptr;
    // The ring has a fruitScript too, so the name picks out the one on the shelf.
    for (fruitScript* f : all<fruitScript>())
        if (f->gameObject().name() == "Fruit") flyer = f;
    ASSERT_NE(flyer, nullptr);
    frames(3);
    EXPECT_TRUE(flyer->flyToGirl);
    EXPECT_GT(flyer->timeStamp, 0.0f);
    EXPECT_EQ(objectsNamed("CFX4 Magic Hit"), 1) << "the pull effect travels with it";
    const Vec2 toHer =
        (the<GirlScript>().transform().position() - flyer->transform().position()).normalized();
    // Both vectors have length 1, so their dot product is the cosine of the angle between them and
    // reaches 1 only when they point the same way.
    EXPECT_NEAR(flyer->girlDirection.dot(toHer), 1.0f, 1e-3f) << "straight at her";
    ASSERT_TRUE(runUntil([&] { return fruitLeft() == 1; }, 200));
    EXPECT_EQ(scene().find("Fruit"), nullptr);
    EXPECT_FALSE(manager().isCountingDown);
    ASSERT_TRUE(runUntil([&] { return fruitLeft() == 0; }, 300))
        << "the ring falls into her fear area and flies too";
    EXPECT_TRUE(manager().isCountingDown);
}

TEST_F(FruitScriptTest, WaterLeavesFruitBeButLavaDestroysItAndLosesTheLevel) {
    play({fruit(-2, kFloor + 0.4f, false), fruit(2, kFloor + 0.4f, false)}, "GetFruits");
    // The drops start 0.3 apart in height and land on the left fruit in turn.
    for (int i = 0; i < 4; ++i) drop(STATES::WATER, {-2.0f + 0.05f * i, kFloor + 1.5f + 0.3f * i});
    frames(90);
    EXPECT_EQ(fruitLeft(), 2);
    EXPECT_EQ(loses(), 0);

    drop(STATES::LAVA, {2.0f, kFloor + 1.5f});
    ASSERT_TRUE(runUntil([&] { return fruitLeft() == 1; }, 200));
    EXPECT_EQ(objectsNamed("CFX3_Hit_SmokePuff"), 1);
    EXPECT_EQ(loses(), 1);
    EXPECT_EQ(collectionCues(), 0);
}

TEST_F(FruitScriptTest, TheCollectionCueIsOneOfThreeAtRandom) {
    nlohmann::json objects = {at("Girl", 0, kFloor)};
    // Twelve fruit start 1.1 apart, from -3 up to 9.1, which is why the wait below allows 25 s.
    for (int i = 0; i < 12; ++i) objects.push_back(fruit(0.05f * (i % 3), -3.0f + 1.1f * i, false));
    play(objects, "GetFruits");
    ASSERT_TRUE(runUntil([&] { return fruitLeft() == 0; }, 1500));
    // Exactly one cue sounds for each fruit, whichever of the three it is.
    EXPECT_EQ(collectionCues(), 12);
    for (const char* cue : {"GetFruit1", "GetFruit2", "GetFruit3"}) EXPECT_GT(cueCount(cue), 0) << cue;
}
}  // namespace
