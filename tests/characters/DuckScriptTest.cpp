/*
 * Puts ducks into a level and checks which skin they wear, what scares them and how they die.
 * Drops and a boulder are placed relative to a duck once the level is running, and the tests then
 * read the state, the danger count, the colliders and the cues. Skins come from the engine's
 * seeded random source, so a seed has to be set before the level opens.
 */
#include <set>

#include "CharacterTestFixture.hpp"
#include "characters/DuckFigure.hpp"
#include "characters/DuckScript.hpp"
#include "engine/animation/SkeletonAnimation.hpp"
#include "platform/SaveAndLoad.hpp"

namespace {
class DuckScriptTest : public CharacterTest {
  protected:
    // Writes and opens a level with a duck at each x, then lets ten frames pass so that the ducks
    // stand still before a test acts on them.
    void playDucks(std::vector<float> xs) {
        nlohmann::json objects = nlohmann::json::array();
        for (float x : xs) objects.push_back(at("Duck", x, kFloor));
        play(objects, "RescueDucks");
        frames(10);
    }
    std::vector<DuckScript*> ducks() { return all<DuckScript>(); }
    DuckScript& duck() { return *ducks().at(0); }
    Vec2 above(const DuckScript& d, float height) { return d.transform().position() + Vec2{0.0f, height}; }
};

TEST_F(DuckScriptTest, WithNoSkinBoughtEveryDuckIsBrown) {
    playDucks({-4, -2, 0, 2, 4});
    for (DuckScript* d : ducks()) {
        EXPECT_EQ(d->skins, std::vector<std::string>{"Brown"});
        EXPECT_EQ(d->skeletonAnimatoin->skinName(), "Brown");
    }
}

TEST_F(DuckScriptTest, BoughtSkinsAreDrawnForEachDuckFromTheSeededSource) {
    SaveAndLoad::buyYellowDuck();
    SaveAndLoad::buyWhiteDuck();
    SaveAndLoad::buyGreenDuck();
    // Must come before playDucks, because the skins are drawn while the level starts.
    engine->random().reseed(7);
    playDucks({-4.4f, -2.2f, 0.0f, 2.2f, 4.4f});
    auto worn = [&] {
        std::vector<std::string> out;
        for (DuckScript* d : ducks()) out.push_back(d->skeletonAnimatoin->skinName());
        return out;
    };
    const std::vector<std::string> first = worn();
    for (DuckScript* d : ducks())
        EXPECT_EQ(d->skins, (std::vector<std::string>{"Brown", "Yellow", "White", "Green"}));
    EXPECT_GT(std::set<std::string>(first.begin(), first.end()).size(), 1u) << "each duck draws for itself";

    engine->random().reseed(7);
    // Opens the level file written above again, which builds new ducks. worn() asks for the ducks
    // anew, so it does not touch pointers from the first run.
    open(1);
    EXPECT_EQ(worn(), first) << "the same seed, the same ducks";
}

TEST_F(DuckScriptTest, WaterEvenCoveringADuckChangesNothing) {
    playDucks({0});
    // Six drops from 0.8 to 2.05 above the duck, shifted sideways by 0, 0.1 and 0.2 in turn so
    // that they do not form one straight column.
    for (int i = 0; i < 6; ++i)
        drop(STATES::WATER, above(duck(), 0.8f + 0.25f * i) + Vec2{0.1f * (i % 3), 0.0f});
    frames(120);
    EXPECT_EQ(duck().currentState, CharState::idle);
    EXPECT_EQ(duck().dangerCounter, 0);
    EXPECT_FALSE(duck().isDead);
}

TEST_F(DuckScriptTest, ADuckStaysScaredUntilTheLastDangerLeavesAndLavaLeavingAsGasNeverDoes) {
    playDucks({0});
    // Floating drops stay one unit to each side, close enough to count as danger without touching
    // the duck and burning it.
    GameObject& first = drop(STATES::LAVA, duck().transform().position() + Vec2{1.0f, 0.2f}, true);
    GameObject& second = drop(STATES::LAVA, duck().transform().position() + Vec2{-1.0f, 0.2f}, true);
    frames(2);
    EXPECT_EQ(duck().currentState, CharState::scared);
    EXPECT_EQ(duck().dangerCounter, 2);
    EXPECT_TRUE(playingCue("Duck3"));

    scene().destroy(first);
    frames(2);
    EXPECT_EQ(duck().dangerCounter, 1);
    EXPECT_EQ(duck().currentState, CharState::scared) << "one danger is still there";

    // Put out into steam: counted in as lava, it leaves as gas and is not counted out.
    second.getComponent<DynamicParticle>()->SetState(STATES::GAS);
    frames(3);
    EXPECT_EQ(duck().dangerCounter, 1);
    EXPECT_EQ(duck().currentState, CharState::scared);
}

TEST_F(DuckScriptTest, ABoulderCrushesADuckWhichStopsWhereItIsAndKeepsItsColliders) {
    playDucks({0});
    scene().instantiate(PropPrefabs::boulder(), above(duck(), 2.0f));
    ASSERT_TRUE(runUntil([&] { return duck().isDead; }, 120));
    EXPECT_EQ(duck().currentState, CharState::smashed);
    EXPECT_EQ(cueCount("Duck2"), 1);
    EXPECT_EQ(duck().m_Rigidbody->constraints(), RigidbodyConstraints2D::FreezeAll);
    const Vec2 where = duck().transform().position();
    frames(60);
    // Exact equality is meant: with all constraints frozen, the boulder resting on the duck may
    // not move it at all.
    EXPECT_EQ(duck().transform().position(), where);
    EXPECT_NE(scene().find("Duck/colliders"), nullptr);
    EXPECT_EQ(loses(), 1);
}

TEST_F(DuckScriptTest, EachBurningDuckLosesItsOwnCollidersAndTwoAtOnceBothBurn) {
    playDucks({-3, 0, 3});
    // The reference stays good after the death, since burning removes the colliders and not the
    // duck.
    DuckScript& right = *ducks()[2];
    drop(STATES::LAVA, above(right, 1.2f));
    ASSERT_TRUE(runUntil([&] { return right.isDead; }, 120));
    // The colliders go at the end of a frame, so one more has to pass before the search.
    frames(1);
    EXPECT_EQ(right.transform().find("colliders"), nullptr);
    // The search starts at each duck's own transform. A path such as "Duck/colliders" looked up
    // from the scene could not tell three ducks of one name apart.
    EXPECT_NE(ducks()[0]->transform().find("colliders"), nullptr)
        << "not the first duck's, though named alike";
    EXPECT_NE(ducks()[1]->transform().find("colliders"), nullptr);

    // Both drops fall in the same frame from the same height, so the two deaths come close
    // together.
    for (int i = 0; i < 2; ++i) drop(STATES::LAVA, above(*ducks()[static_cast<size_t>(i)], 1.2f));
    ASSERT_TRUE(runUntil([&] { return ducks()[0]->isDead && ducks()[1]->isDead; }, 120));
    for (DuckScript* d : ducks()) {
        EXPECT_EQ(d->currentState, CharState::burned);
        EXPECT_EQ(d->skeletonAnimatoin->skinName(), "Burned");
    }
    EXPECT_EQ(loses(), 1) << "the level manager hears every Lose and acts on the first";
    // Three ducks with two cries each make 6.
    EXPECT_EQ(cueCount("Duck3"), 6) << "each duck cries as the lava comes near and as it burns";
    EXPECT_FALSE(playingCue("Duck3")) << "burned, the cry stops";
}
}  // namespace
