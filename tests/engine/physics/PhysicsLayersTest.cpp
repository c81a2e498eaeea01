// The collision table keeps layers apart, also when an object changes layer while touching.
#include "engine/physics/PhysicsTestWorld.hpp"

namespace {
TEST(PhysicsLayers, TheGamesTableIsSymmetricAndNamesTheDropLayers) {
    const LayerTable table = GameTables::layers();
    // An unknown name yields -1, so zero or more means the table has the layer.
    for (const char* name : {"Default", "Water", "Gas", "Lava", "Pin", "Character", "UI", "Ignore Raycast"})
        EXPECT_GE(table.nameToLayer(name), 0) << name;
    EXPECT_EQ(table.nameToLayer("NoSuchLayer"), -1);
    // Walks each ordered pair, so a rule entered for only one direction shows up, with both layer
    // numbers in the message.
    for (int a = 0; a < LayerTable::kCount; ++a)
        for (int b = 0; b < LayerTable::kCount; ++b)
            EXPECT_EQ(table.collides(a, b), table.collides(b, a)) << a << " " << b;
    EXPECT_TRUE(table.collides(PhysicsLayers::Water, PhysicsLayers::Lava)) << "water must reach lava";
    EXPECT_FALSE(table.collides(PhysicsLayers::UI, PhysicsLayers::Default)) << "UI takes no part";
    EXPECT_EQ(table.getMask({"Water", "Lava"}),
              PhysicsLayers::bit(PhysicsLayers::Water) | PhysicsLayers::bit(PhysicsLayers::Lava));
}

// A default-built table has no name for Water, yet the layer numbers still work in it and Gas
// meets Water, the pair that the game's table separates.
TEST(PhysicsLayers, AnEngineWithoutTheGamesTableKnowsOnlyItsOwnLayers) {
    const LayerTable table;
    EXPECT_EQ(table.nameToLayer("Default"), 0);
    EXPECT_EQ(table.nameToLayer("Ignore Raycast"), LayerTable::kIgnoreRaycast);
    EXPECT_EQ(table.nameToLayer("Water"), -1);
    EXPECT_TRUE(table.collides(PhysicsLayers::Gas, PhysicsLayers::Water));
}

TEST_F(PhysicsTest, LayersTheTableKeepsApartPassThroughEachOther) {
    // Fatal on purpose: if this engine's table let the two layers collide, the rest would prove
    // nothing.
    ASSERT_FALSE(engine.physics().layers().collides(PhysicsLayers::Gas, PhysicsLayers::Water));
    // The floor's top is at y = 0, so a resting ball of radius 0.2 has its centre at 0.2.
    GameObject& floor = box("Floor", {0.0f, -0.5f}, {10.0f, 1.0f}, std::nullopt, false, "Water");
    GameObject& steam = ball("Steam", {-2.0f, 1.0f}, 0.2f, RigidbodyType2D::Dynamic, "Gas");
    GameObject& water = ball("Water", {2.0f, 1.0f}, 0.2f, RigidbodyType2D::Dynamic, "Water");
    frames(90);
    EXPECT_LT(steam.transform().position().y, -2.0f) << "fell through";
    EXPECT_TRUE(log(steam).entries.empty());
    EXPECT_EQ(log(floor).count("CollisionEnter", "Steam"), 0);
    EXPECT_NEAR(water.transform().position().y, 0.2f, 0.03f) << "rests";
    EXPECT_EQ(log(water).count("CollisionEnter", "Floor"), 1);

    // A drop turning into steam changes layer while it rests: the touch ends and it falls.
    water.setLayer(PhysicsLayers::Gas);
    // One frame is enough for the touch to end, although the ball has hardly moved from the floor.
    frames(1);
    EXPECT_EQ(log(water).count("CollisionExit", "Floor"), 1);
    frames(60);
    // The floor's underside is at -1, so the ball has gone right through it, not merely sunk in.
    EXPECT_LT(water.transform().position().y, -1.0f);
}
}  // namespace
