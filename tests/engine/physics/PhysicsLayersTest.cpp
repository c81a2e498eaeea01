// The collision table keeps layers apart, also when an object changes layer while touching.
#include "engine/physics/PhysicsTestWorld.hpp"

namespace {
TEST(PhysicsLayers, TheCollisionTableIsSymmetricAndNamesTheDropLayers) {
    for (const char* name : {"Default", "Water", "Gas", "Lava", "Pin", "Character", "UI", "Ignore Raycast"})
        EXPECT_GE(PhysicsLayers::nameToLayer(name), 0) << name;
    EXPECT_EQ(PhysicsLayers::nameToLayer("NoSuchLayer"), -1);
    for (int a = 0; a < PhysicsLayers::kCount; ++a)
        for (int b = 0; b < PhysicsLayers::kCount; ++b)
            EXPECT_EQ(PhysicsLayers::collides(a, b), PhysicsLayers::collides(b, a)) << a << " " << b;
    EXPECT_TRUE(PhysicsLayers::collides(PhysicsLayers::Water, PhysicsLayers::Lava))
        << "water must reach lava";
    EXPECT_EQ(PhysicsLayers::getMask({"Water", "Lava"}),
              PhysicsLayers::bit(PhysicsLayers::Water) | PhysicsLayers::bit(PhysicsLayers::Lava));
}

TEST_F(PhysicsTest, LayersTheTableKeepsApartPassThroughEachOther) {
    ASSERT_FALSE(PhysicsLayers::collides(PhysicsLayers::Gas, PhysicsLayers::Water));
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
    frames(1);
    EXPECT_EQ(log(water).count("CollisionExit", "Floor"), 1);
    frames(60);
    EXPECT_LT(water.transform().position().y, -1.0f);
}
}  // namespace
