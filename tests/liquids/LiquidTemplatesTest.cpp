// The liquids placed by level files: fills and single drops in their state, the lava rock and the
// drain, the sources copying the drop their file names (lava unless it says otherwise), and the
// fields pushing what is in them.
#include <gtest/gtest.h>

#include "core/PhysicsLayers.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "level/LevelTestFixture.hpp"
#include "liquids/DropRegistry.hpp"
#include "liquids/DynamicParticle.hpp"
#include "liquids/LavaGeneratorWithTImeLimit.hpp"
#include "liquids/LavaScript.hpp"

namespace {
using nlohmann::json;
using STATES = DynamicParticle::STATES;

// Each test writes its objects out as level 1 and opens that level, so what is checked is the
// whole way from the level file to live components, not the components alone.
class LiquidTemplatesTest : public LevelTest {
  protected:
    // Level 1 of the given objects, opened (the world still frozen behind the notice).
    void openWith(json objects) {
        // The objects are taken by value and moved on, so the braced lists in the tests are built
        // once and handed over. The world stands still after this; a test that needs motion calls
        // startPlaying() first.
        writeLevel(1, "RescueGirl", 30, 20, 10, std::move(objects));
        open(1);
    }
    std::vector<DynamicParticle*> drops() { return scene().findObjectsOfType<DynamicParticle>(); }
    // The registry's tally is indexed by the numeric value of the state, so reordering STATES also
    // moves the counts.
    int count(STATES state) { return DropRegistry::countByState(scene())[static_cast<size_t>(state)]; }
};

TEST_F(LiquidTemplatesTest, AFillPutsDropsOfItsStateInItsRectangleAndADropSitsAtItsPosition) {
    // A rectangle fill is x, y, width and height, with y growing upward from the lower left
    // corner. The lava fill covers x from -2 to -1 and y from -1 to -0.5; at spacing 0.25 that is
    // 1 / 0.25 = 4 columns and 0.5 / 0.25 = 2 rows.
    openWith({{{"prefab", "Drops"}, {"state", "LAVA"}, {"fill", {-2, -1, 1, 0.5}}, {"spacing", 0.25}},
              {{"prefab", "Drops"}, {"state", "WATER"}, {"fill", {1, 1, 0.1, 0.1}}},
              {{"prefab", "Drop"},
               {"position", {3, 3}},
               {"DynamicParticle", {{"currentState", "GAS"}, {"particleLifeTime", 4}}}}});
    EXPECT_EQ(count(STATES::LAVA), 8) << "4 columns of 2";
    EXPECT_EQ(count(STATES::WATER), 1) << "a fill smaller than a drop still holds one";
    EXPECT_EQ(count(STATES::GAS), 1);
    for (DynamicParticle* drop : drops()) {
        const Vec2 at = drop->transform().position();
        if (drop->currentState == STATES::LAVA) {
            EXPECT_TRUE(at.x > -2 && at.x < -1 && at.y > -1 && at.y < -0.5f) << at.x << ", " << at.y;
            EXPECT_EQ(drop->gameObject().layer(), PhysicsLayers::Lava);
        }
        if (drop->currentState == STATES::GAS) {
            EXPECT_EQ(at, (Vec2{3, 3}));
            // The file asks for 4, so reading 2 also proves the order: the file's lifetime is in
            // place before the change to gas halves it. The other way round it would still be 4.
            EXPECT_FLOAT_EQ(drop->particleLifeTime, 2.0f) << "halved as it became gas";
        }
    }
}

// A polygon fill takes the rectangle's grid over its bounds and keeps the drops inside it: a
// triangle over half of a square holds about half of the square's drops, all of them on its side.
TEST_F(LiquidTemplatesTest, APolygonFillHoldsTheDropsOfItsGridThatLieInsideIt) {
    // A list of points instead of four numbers makes the fill a polygon. The lava triangle's
    // bounds are 2.6 by 2.6, the same size as the water square, so both start from the same grid
    // of 100 and their counts can be compared.
    openWith({{{"prefab", "Drops"}, {"state", "WATER"}, {"fill", {0, 0, 2.6, 2.6}}},
              {{"prefab", "Drops"}, {"state", "LAVA"}, {"fill", {{-4, -4}, {-1.4, -4}, {-4, -1.4}}}},
              {{"prefab", "Drops"}, {"state", "GAS"}, {"fill", {{5, 5}, {5.1, 5}, {5, 5.1}}}}});
    const int square = count(STATES::WATER), triangle = count(STATES::LAVA);
    EXPECT_EQ(square, 100) << "10 by 10 at the default spacing";
    // If the grid is centred in its bounds, 45 drops lie inside the slanted side and ten exactly
    // on it, giving 45 or 55 by how rounding treats the edge. The range accepts either.
    EXPECT_GT(triangle, 40);
    EXPECT_LT(triangle, 60);
    EXPECT_EQ(count(STATES::GAS), 1) << "a polygon too small for its grid still holds one, at its middle";
    for (DynamicParticle* drop : drops()) {
        const Vec2 at = drop->transform().position();
        if (drop->currentState == STATES::LAVA) {
            // The slanted side runs from (-1.4, -4) to (-4, -1.4), where x + y is -5.4 all along.
            // The small allowance lets a drop sit on the line itself.
            EXPECT_LT(at.x + at.y, -5.4f + 0.001f) << at.x << ", " << at.y;
        }
        if (drop->currentState == STATES::GAS) {
            // The middle is the mean of the corners, (5 + 5.1 + 5) / 3 = 5.0333. The centre of the
            // bounds would be 5.05, which this tolerance rejects.
            EXPECT_NEAR(at.x, 5.0333f, 0.001f);
        }
    }
}

TEST_F(LiquidTemplatesTest, WaterPutsOutALavaRockAndADrainTakesEveryDrop) {
    // Two scenes share one level, kept apart by the sign of x: the rock with a drop above it at x
    // = -3, and the drain with its fill above it at positive x. The single drop names no state and
    // counts as water.
    openWith({{{"prefab", "LavaRock"}, {"position", {-3, 0}}},
              {{"prefab", "Drop"}, {"position", {-3, 1}}},
              {{"prefab", "Drain"}, {"position", {2, -3}}, {"size", {3, 0.6}}},
              {{"prefab", "Drops"}, {"state", "WATER"}, {"fill", {1.5, -1, 1, 1}}}});
    GameObject* rock = scene().find("LavaRock");
    ASSERT_NE(rock, nullptr);
    EXPECT_EQ(rock->tag(), "DynamicParticle");
    ASSERT_NE(rock->getComponent<LavaScript>(), nullptr);
    startPlaying();
    EXPECT_TRUE(rock->transform().find("Lava")->gameObject().activeSelf()) << "it shows its lava picture";
    ASSERT_EQ(count(STATES::WATER), 1 + 9) << "3 by 3 at the default spacing";
    // The rock is looked up by name on every step because it is destroyed during the run; the
    // `rock` pointer must not be used from here on.
    EXPECT_TRUE(runUntil([&] { return !scene().find("LavaRock"); }, 120)) << "the falling water put it out";
    auto overTheDrain = [&] {
        int n = 0;
        for (DynamicParticle* drop : drops()) n += drop->transform().position().x > 0.0f;
        return n;
    };
    EXPECT_TRUE(runUntil([&] { return overTheDrain() == 0; }, 300)) << overTheDrain() << " drops left";
    // One drop left in the whole scene means two things: the drain took all nine of its own, and
    // putting out the rock did not use up the water that did it.
    EXPECT_EQ(count(STATES::WATER), 1) << "the drop that put the rock out falls on";
}

TEST_F(LiquidTemplatesTest, SourcesCopyALavaDropUnlessTheirFileSaysOtherwise) {
    openWith({
        // Topped up: a drop that leaves the area is replaced, by lava or by what `drop` names.
        {{"prefab", "LavaGenerator"}, {"position", {-4, 6}}, {"size", {1, 1}}},
        {{"prefab", "Drop"}, {"position", {-4, 6}}, {"DynamicParticle", {{"currentState", "LAVA"}}}},
        {{"prefab", "LavaGenerator"}, {"position", {-2, 6}}, {"size", {1, 1}}, {"drop", "WATER"}},
        {{"prefab", "Drop"}, {"position", {-2, 6}}},
        {{"prefab", "LavaGeneratorWithTimeLimit"},
         {"position", {0, 6}},
         {"LavaGeneratorWithTImeLimit", {{"timeLimit", 2.5}, {"i", 3}}}},
        {{"prefab", "LavaGeneratorNonStop"},
         {"position", {2, 6}},
         {"LavaGeneratorNonStopScript", {{"SPAWN_INTERVAL", 0.25}, {"side", "left"}}}},
        {{"prefab", "ParticleGenerator"},
         {"position", {4, 6}},
         {"ParticleGenerator", {{"SPAWN_INTERVAL", 0.25}, {"particlesState", "GAS"}}}},
        {{"prefab", "Spawner"},
         {"position", {4, -2}},
         {"drop", "WATER"},
         {"spawn", {{"timne", 0.5}, {"timne2", 0.02}}}},
    });
    auto* timed = scene().find("LavaGeneratorWithTimeLimit")->getComponent<LavaGeneratorWithTImeLimit>();
    EXPECT_FLOAT_EQ(timed->timeLimit, 2.5f);
    EXPECT_EQ(timed->i, 3);
    startPlaying();
    // Sixty frames are one second, in which a source with an interval of 0.25 makes four copies.
    // The counts below are lower limits, so a source that gives more does not fail them.
    frames(60);
    // Lava: the first generator's copy and the non-stop source's (one a quarter second); water:
    // the second generator's copy and the spawner's bursts; gas: the tap's.
    EXPECT_GE(count(STATES::LAVA), 1 + 1 + 4);
    // The first 1 in this sum, as in the lava one, is the drop the level itself places inside the
    // generator's area; the second is the copy that replaces it once it has fallen out.
    EXPECT_GE(count(STATES::WATER), 1 + 1 + 20);
    EXPECT_GE(count(STATES::GAS), 4);
    int pushedLeft = 0;
    for (DynamicParticle* drop : drops()) {
        const Vec2 at = drop->transform().position();
        if (drop->currentState == STATES::LAVA && at.x < 1.8f && at.x > -1.0f) ++pushedLeft;
    }
    EXPECT_GE(pushedLeft, 1) << "non-stop copies are pushed toward its side";
}

TEST_F(LiquidTemplatesTest, AForceFieldPushesWhatIsInItAndAPushFieldKicksWhatLeavesIt) {
    // The second drop starts at x = 3.6, to the right of its field's centre at x = 3, so a kick
    // away from the centre has a sideways part to measure. Released at the centre it would fall
    // straight out with none.
    openWith({{{"prefab", "ForceField"},
               {"position", {-3, 0}},
               {"size", {2, 6}},
               {"ForceGenerator", {{"side", "up"}, {"multiplicationFactor", 0.3}}}},
              {{"prefab", "Drop"}, {"position", {-3, 0}}},
              {{"prefab", "PushField"},
               {"position", {3, 0}},
               {"size", {2, 2}},
               {"ForceGeneratorScript", {{"multiplicationFactor", 2}}}},
              {{"prefab", "Drop"}, {"position", {3.6f, 0}}}});
    startPlaying();
    frames(20);
    // The drops are told apart by their order in the level file: the first is in the force field,
    // the second in the push field. Adding a drop before either of them shifts these indices.
    std::vector<DynamicParticle*> all = drops();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_GT(all[0]->transform().position().y, 0.0f) << "pushed up against its weight";
    // The push field reaches down to y = -1, so the velocity is read only once the drop is below
    // that edge and has been kicked.
    EXPECT_TRUE(runUntil([&] { return all[1]->transform().position().y < -1.2f; }, 120));
    EXPECT_GT(all[1]->getComponent<Rigidbody2D>()->velocity().x, 0.2f) << "kicked away from the centre";
}
}  // namespace
