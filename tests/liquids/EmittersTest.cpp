// The components that make, push and remove drops: the three lava generators, the drop tap,
// bursts, the two force fields, the drain, the tossed body and the clean-up off screen.
#include <gtest/gtest.h>

#include "PlayfieldTest.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "liquids/DropPrefab.hpp"
#include "liquids/DropRegistry.hpp"
#include "liquids/ForceGenerator.hpp"
#include "liquids/ForceGeneratorScript.hpp"
#include "liquids/LavaGeneratorNonStopScript.hpp"
#include "liquids/LavaGeneratorScript.hpp"
#include "liquids/LavaGeneratorWithTImeLimit.hpp"
#include "liquids/ParticleGenerator.hpp"
#include "liquids/WaterDestroyerScript.hpp"
#include "liquids/boostUpOnLavaScript.hpp"
#include "liquids/selfdestory.hpp"
#include "liquids/spawn.hpp"
#include "render/SpriteRenderer.hpp"

using STATES = DynamicParticle::STATES;

// Gives the emitters a template whose copies are all recorded, so a test can tell how many were
// made, in which order and which are still alive. The record lasts across scenes within a test, so
// one that opens a second scene clears it or counts from a remembered size.
class EmittersTest : public PlayfieldTest {
  protected:
    // A counted template: a plain tagged ball, so that the test sees every copy made.
    Prefab counted(bool drop = true, bool solid = true) {
        // The template keeps a pointer to the fixture and records into it whoever instantiates it,
        // so a ball thrown in by the test counts as well. Without gravity, a ball moves only by
        // the velocity or force it is given.
        return {"Ball", [this, drop, solid](Scene& s) -> GameObject& {
                    GameObject& o = s.createObject("Ball");
                    // Only the tag marks the ball as a drop; it has no DynamicParticle component,
                    // so drop logic such as ageing cannot remove it during a test.
                    o.setTag(drop ? "DynamicParticle" : "Untagged");
                    o.addComponent<Rigidbody2D>().setGravityScale(0.0f);
                    // Copies without a collider can pile up on one spot without pushing each other
                    // apart or setting off triggers.
                    if (solid) o.addComponent<CircleCollider2D>().setRadius(0.1f);
                    made.push_back(&o);
                    return o;
                }};
    }
    // The collider is a trigger: bodies pass through it, and the component added by the caller
    // gets their enter, stay and exit.
    static GameObject& area(Scene& s, Vec2 at, float radius) {
        GameObject& o = s.createObject("Area");
        o.transform().setPosition(at);
        auto& c = o.addComponent<CircleCollider2D>();
        c.setRadius(radius);
        c.setTrigger(true);
        return o;
    }
    // Counts the copies not yet destroyed, while the size of the list counts every copy recorded.
    int live() {
        int n = 0;
        for (auto& r : made) n += r ? 1 : 0;
        return n;
    }
    // Entries stay after their object is destroyed and only turn false, so indexes keep the order
    // of making.
    std::vector<Ref<GameObject>> made;
};

TEST_F(EmittersTest, ALavaGeneratorReplacesEachDropThatLeavesItsAreaAtItsOffset) {
    GameObject* source = nullptr;
    open([&](Scene& s) {
        source = &area(s, {0, 0}, 1.0f);
        source->addComponent<LavaGeneratorScript>().PE = counted();
    });
    frames(30);
    EXPECT_TRUE(made.empty()) << "nothing leaves, nothing is made";
    // At 20 units a second the ball moves a third of a unit a frame and is out of the area after
    // about two frames. It is made[0] itself, so its replacement is made[1].
    scene().instantiate(counted(), {0.5f, 0.0f}).getComponent<Rigidbody2D>()->setVelocity({20.0f, 0.0f});
    frames(10);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_NEAR(made[1]->transform().position().x, 0.1f, 0.02f);  // i = -1: 0.1 right, 0.3 down
    EXPECT_NEAR(made[1]->transform().position().y, -0.3f, 0.02f);
}

TEST_F(EmittersTest, ATimeLimitedGeneratorRunsDry) {
    // With a limit of 0 the generator is dry from the start; with 1 it still answers the first
    // throw.
    for (float limit : {0.0f, 1.0f}) {
        SCOPED_TRACE(limit);
        made.clear();
        open([&](Scene& s) {
            auto& g = area(s, {0, 0}, 1.0f).addComponent<LavaGeneratorWithTImeLimit>();
            g.PE = counted();
            g.timeLimit = limit;
        });
        // Throws one ball out of the area. The throw adds one to the count by itself, so a working
        // generator gives two and a dry one gives one.
        auto leave = [&] {
            scene()
                .instantiate(counted(), {0.5f, 0.0f})
                .getComponent<Rigidbody2D>()
                ->setVelocity({20.0f, 0.0f});
            frames(10);
        };
        const size_t before = made.size();
        leave();
        EXPECT_EQ(made.size(), before + (limit > 0 ? 2u : 1u));
        // With the ten frames of the first throw this comes to about 1.17 s, past the longer
        // limit.
        frames(60);
        const size_t later = made.size();
        leave();
        EXPECT_EQ(made.size(), later + 1u) << "dry after its time";
    }
}

TEST_F(EmittersTest, ANonStopSourcePushesCopiesFromItsOwnPlaceAndStopsWhenTheLevelIsLost) {
    GameObject* source = nullptr;
    open([&](Scene& s) {
        source = &s.createObject("Source");
        source->transform().setPosition({1, 2});
        auto& g = source->addComponent<LavaGeneratorNonStopScript>();
        g.PE = counted();
        // With no side chosen the force keeps the downward value checked below, not the rightward
        // one that directionOf gives for an unknown side.
        g.side = LavaGeneratorNonStopScript::Side::none;
    });
    // Made on its first frame, at the generator itself, pushed by only (0, -1).
    ASSERT_GE(made.size(), 1u);
    // The push is a force, so it needs a physics step to become speed: 1 on a mass of 1 for 1/60 s
    // gives 1/60.
    frames(1);
    EXPECT_NEAR(made[0]->transform().position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(made[0]->getComponent<Rigidbody2D>()->velocity().y, -1.0f / 60.0f, 1e-4f);
    EXPECT_EQ(source->getComponent<LavaGeneratorNonStopScript>()->particleForce, Vec2(0, -1));
    const size_t before = made.size();
    frames(60);  // one every 0.2 s
    // 60 frames are one second, so five copies; the margin allows for where in the interval the
    // count starts.
    EXPECT_NEAR(static_cast<double>(made.size() - before), 5.0, 1.0);
    setState(LevelManagerScript::GameState::Lost);
    // Both counts are taken before another frame runs, so one more copy made or one old copy
    // removed would show.
    const int alive = live();
    const size_t atLoss = made.size();
    frames(60);
    EXPECT_EQ(made.size(), atLoss);
    EXPECT_EQ(live(), alive) << "the drops already made stay";
}

TEST_F(EmittersTest, TheSidesOfTheNonStopSourceAndTheForceField) {
    using N = LavaGeneratorNonStopScript::Side;
    using F = ForceGenerator::Side;
    EXPECT_EQ(LavaGeneratorNonStopScript::directionOf(N::left), Vec2(-1, 0));
    EXPECT_EQ(LavaGeneratorNonStopScript::directionOf(N::up), Vec2(0, 1));
    // A number that matches no case falls back to right, in the force field below too.
    EXPECT_EQ(LavaGeneratorNonStopScript::directionOf(static_cast<N>(9)), Vec2(1, 0));
    EXPECT_EQ(ForceGenerator::directionOf(F::down), Vec2(0, -1));
    EXPECT_EQ(ForceGenerator::directionOf(static_cast<F>(7)), Vec2(1, 0));
}

TEST_F(EmittersTest, AParticleGeneratorMakesDropsOfItsStateAndLifeEveryInterval) {
    GameObject* parent = nullptr;
    open([&](Scene& s) {
        parent = &s.createObject("Drops");
        GameObject& tap = s.createObject("Tap");
        tap.transform().setPosition({-2, 3});
        auto& g = tap.addComponent<ParticleGenerator>();
        g.particlesState = STATES::GAS;
        g.PARTICLE_LIFETIME = 4;
        g.particlesParent = parent;
    });
    // Opening the scene has already run one frame, so half a second has passed: ten intervals of
    // 0.05 s.
    frames(29);  // 30 frames of 1/60 s with an interval of 0.05 s
    const auto counts = DropRegistry::countByState(scene());
    EXPECT_NEAR(counts[1], 10, 1);
    EXPECT_EQ(counts[0], 0);
    ASSERT_GT(parent->transform().childCount(), 0);
    // Drops are hung under the given parent, which is how the test reaches one of them.
    auto* first = parent->transform().getChild(0)->gameObject().getComponent<DynamicParticle>();
    EXPECT_FLOAT_EQ(first->particleLifeTime, 2.0f);  // its life, halved as gas
}

TEST_F(EmittersTest, SpawnMakesBurstsOfFiftyAndBurstsMayOverlap) {
    spawn* spawner = nullptr;
    open([&](Scene& s) {
        spawner = &s.createObject("Spawner").addComponent<spawn>();
        spawner->pe = counted(false, false);
    });
    frames(2);
    EXPECT_EQ(made.size(), 1u);  // the first burst starts on the second frame
    // 50 copies at 0.05 s apart end at 2.5 s, so the count stands still here until the second
    // burst at 5 s, which is over by 7.5 s.
    frames(60 * 3);
    EXPECT_EQ(made.size(), 50u);  // one burst takes 2.5 s
    frames(60 * 5);
    EXPECT_EQ(made.size(), 100u);  // the next one 5 s after the first

    made.clear();
    open([&](Scene& s) {
        spawner = &s.createObject("Spawner").addComponent<spawn>();
        spawner->pe = counted(false, false);
        // The next burst now starts after 1 s, while the first is still running; at 2 s they have
        // made about 40 and 20.
        spawner->timne = 1.0f;
    });
    frames(60 * 2);
    EXPECT_GT(made.size(), 50u);  // one burst alone makes 40 in 2 s: a second runs beside it
}

TEST_F(EmittersTest, AForceFieldPushesOnEnterEveryStepAndExitAndAPushFieldKicksOutward) {
    GameObject *ball = nullptr, *kicked = nullptr;
    open([&](Scene& s) {
        auto& field = area(s, {0, 0}, 1.0f).addComponent<ForceGenerator>();
        field.side = ForceGenerator::Side::up;
        field.multiplicationFactor = 0.5f;
        auto& push = area(s, {5, 0}, 1.0f).addComponent<ForceGeneratorScript>();
        push.multiplicationFactor = 2.0f;
    });
    // The ball is untagged, so this also shows that the field pushes bodies that are not drops.
    ball = &scene().instantiate(counted(false), {0, 0});
    frames(1);  // enter
    // The push adds its whole 0.5 to the speed at once, not scaled by the step's length, and
    // staying adds the same again.
    EXPECT_NEAR(ball->getComponent<Rigidbody2D>()->velocity().y, 0.5f, 1e-4f);
    frames(1);  // stay
    EXPECT_NEAR(ball->getComponent<Rigidbody2D>()->velocity().y, 1.0f, 1e-4f);
    kicked = &scene().instantiate(counted(false), {5.5f, 0});
    frames(1);
    // Set after the entering frame, this wipes out any earlier push, so what exceeds 40 comes from
    // later ones. The ball leaves more than 1 from the centre, and twice that offset carries it
    // past 41.
    kicked->getComponent<Rigidbody2D>()->setVelocity({40.0f, 0.0f});
    frames(3);
    EXPECT_GT(kicked->getComponent<Rigidbody2D>()->velocity().x, 41.0f);  // + (offset x 2) on leaving
}

TEST_F(EmittersTest, ADrainRemovesEveryDropAndLiquidTossesABody) {
    GameObject* box = nullptr;
    open([&](Scene& s) {
        area(s, {0, -3}, 1.0f).addComponent<WaterDestroyerScript>();
        // Both drops start about 0.58 from the drain's centre, already inside its radius of 1, so
        // they need not fall in first.
        for (STATES st : {STATES::WATER, STATES::LAVA})
            s.instantiate(DropPrefab::prefab(st), {st == STATES::WATER ? -0.3f : 0.3f, -2.5f});
        box = &s.createObject("Raft");
        box->transform().setPosition({3, 0});
        // Without gravity, only the toss can give the raft an upward speed.
        box->addComponent<Rigidbody2D>().setGravityScale(0.0f);
        box->addComponent<BoxCollider2D>().setSize({1, 0.3f});
        box->addComponent<boostUpOnLavaScript>();
        s.instantiate(DropPrefab::prefab(STATES::LAVA), {3, 0.4f})
            .getComponent<Rigidbody2D>()
            ->setVelocity({0, -5});
    });
    frames(10);
    const auto counts = DropRegistry::countByState(scene());
    EXPECT_EQ(counts[0], 0);
    // The raft's lava drop survives the meeting: tossing a body does not use the drop up.
    EXPECT_EQ(counts[2], 1);  // the one over the raft
    // 5000 up on a body of mass 1: as fast as the physics lets anything go (2 units a step).
    EXPECT_GT(box->getComponent<Rigidbody2D>()->velocity().y, 100.0f);
}

TEST_F(EmittersTest, SelfDestroyRemovesAnObjectThatLeavesTheScreen) {
    Ref<GameObject> rock;
    open([&](Scene& s) {
        GameObject& o = s.createObject("Rock");
        o.addComponent<SpriteRenderer>();
        o.addComponent<selfdestory>();
        rock = &o;
    });
    // The rock first spends two frames in view, so the move that follows is a true leaving of the
    // screen.
    frames(2);
    ASSERT_TRUE(rock);
    rock->transform().setPosition({0, -30});
    frames(2);
    EXPECT_FALSE(rock);
}

// Drops made by the sources count toward the level's live drops: with the level full, the tap,
// the non-stop source and a burst wait, and each makes drops again as soon as some go.
TEST_F(EmittersTest, SourcesWaitWhileTheLevelHoldsItsMostLiveDropsAndGoOnWhenDropsGo) {
    std::vector<GameObject*> filler;
    open([&](Scene& s) {
        // Still drops without bodies, cheap to hold: two short of the limit.
        for (int i = 0; i < DropRegistry::kMaxLiveDrops - 2; ++i) {
            GameObject& o = s.createObject("Filler");
            o.addComponent<DynamicParticle>().currentState = STATES::WATER;
            filler.push_back(&o);
        }
        s.createObject("Tap").addComponent<ParticleGenerator>().particlesState = STATES::WATER;
        GameObject& nonStop = s.createObject("NonStop");
        nonStop.transform().setPosition({3, 0});
        nonStop.addComponent<LavaGeneratorNonStopScript>().PE = DropPrefab::prefab(STATES::LAVA);
        GameObject& bursts = s.createObject("Spawner");
        bursts.transform().setPosition({-3, 0});
        bursts.addComponent<spawn>().pe = DropPrefab::prefab(STATES::WATER);
    });
    auto liveDrops = [&] {
        const auto counts = DropRegistry::countByState(scene());
        return counts[0] + counts[1] + counts[2];
    };
    frames(60);
    EXPECT_EQ(liveDrops(), DropRegistry::kMaxLiveDrops) << "the sources filled the last places and stopped";
    EXPECT_FALSE(DropRegistry::hasRoomIn(scene()));

    for (int i = 0; i < 30; ++i) scene().destroy(*filler[static_cast<size_t>(i)]);
    int most = 0;
    for (int frame = 0; frame < 60; ++frame) {
        frames(1);
        most = std::max(most, liveDrops());
    }
    EXPECT_EQ(most, DropRegistry::kMaxLiveDrops) << "the places freed were filled again, no more";
    EXPECT_EQ(liveDrops(), DropRegistry::kMaxLiveDrops);
}
