// The heaviest pour a level may hold: 2,000 drops, water from the left and lava from the right,
// meeting in a closed box the size of the screen, for 600 frames. Once through the game (drop
// objects with their per-frame work, the water-lava contact rule, the steam that rises, shrinks
// and goes) and once through bare Box2D with the same bodies, settings and rules written
// directly against it. Prints the mean and 99th-percentile frame of each and their ratios; the
// goal is at most 1.3 for both. Frames alternate between the two runs and are timed in thread
// CPU time, as in the plain pour benchmark.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "FrameStats.hpp"
#include "core/PhysicsLayers.hpp"
#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/LayerTable.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "liquids/DropPrefab.hpp"
#include "liquids/DropRegistry.hpp"
#include "shell/GameTables.hpp"

namespace {

using namespace bench;
constexpr int kDrops = 2000;
constexpr int kFrames = 600;
// Pouring ends after 100 of the 600 frames (2000 / 20), so the other 500 time the drops meeting,
// steaming and settling.
constexpr int kPerFrame = 20;
constexpr float kDt = 1.0f / 60.0f;
constexpr float kSteamDelay = 0.1f;
constexpr float kGasLife = 1.5f;  // the default life, halved
constexpr float kGasLift = 7.0f;

// `at` is the centre and `size` the full width and height. The side walls, centred at 5.5 either
// way and 1 thick, leave an inside from x = -5 to 5.
struct Wall {
    b2Vec2 at, size;
};
const Wall kWalls[] = {{{0.0f, -10.0f}, {12.0f, 1.0f}},
                       {{0.0f, 10.0f}, {12.0f, 1.0f}},
                       {{-5.5f, 0.0f}, {1.0f, 21.0f}},
                       {{5.5f, 0.0f}, {1.0f, 21.0f}}};

// Even drops are water from the left, odd ones lava from the right, thrown toward the middle.
bool isWater(int i) {
    return i % 2 == 0;
}
b2Vec2 spoutPosition(int i) {
    const float x = 0.4f * static_cast<float>((i / 2) % 10);
    return {isWater(i) ? -4.6f + x : 0.8f + x, 8.0f};
}
// The fall speed cycles from -10 to -8.2. Since 20 is not a multiple of 7, a column gets a
// different speed in the next frame.
b2Vec2 spoutVelocity(int i) {
    return {isWater(i) ? 3.0f : -3.0f, -10.0f + 0.3f * static_cast<float>(i % 7)};
}

// ---- through the game --------------------------------------------------------------------------

class Spout : public Component {
  public:
    int poured = 0;
    void update() override {
        for (int k = 0; k < kPerFrame && poured < kDrops; ++k, ++poured) {
            const b2Vec2 p = spoutPosition(poured), v = spoutVelocity(poured);
            const auto state =
                isWater(poured) ? DynamicParticle::STATES::WATER : DynamicParticle::STATES::LAVA;
            scene().instantiate(DropPrefab::prefab(state), {p.x, p.y}, 0.0f, nullptr, [v](GameObject& o) {
                o.getComponent<Rigidbody2D>()->setVelocity({v.x, v.y});
            });
        }
    }
};

class GamePour {
  public:
    GamePour() {
        GameTables::install(engine_);
        engine_.scenes().add("Pour", [](Scene& scene) {
            for (const Wall& w : kWalls) {
                GameObject& wall = scene.createObject("Wall");
                wall.setTag("NotMovable");
                wall.transform().setPosition({w.at.x, w.at.y});
                wall.addComponent<BoxCollider2D>().setSize({w.size.x, w.size.y});
            }
            scene.createObject("Spout").addComponent<Spout>();
        });
        engine_.loadSceneNow("Pour");
    }
    void frame() { engine_.runFrame(kDt); }
    std::array<int, 3> live() { return DropRegistry::countByState(engine_.scene()); }

  private:
    Engine engine_;
};

// ---- bare Box2D --------------------------------------------------------------------------------

enum class State { Water, Gas, Lava, Gone };

// The body's user data holds this struct's address, so a drop must stay where it is while its body
// lives. Once the state is Gone, `body` dangles and must not be touched.
struct Drop {
    b2Body* body = nullptr;
    State state = State::Water;
    // Negative means no lava has touched it yet; the clock starts at 0, so a real time is not
    // negative.
    float steamAt = -1.0f;  // when it turns to gas
    float bornAsGas = 0.0f;
};

b2Filter filterOf(int layer) {
    static const LayerTable layers = GameTables::layers();
    b2Filter f;
    f.categoryBits = static_cast<uint16_t>(LayerTable::bit(layer) & 0xFFFF);
    f.maskBits = static_cast<uint16_t>(layers.collisionMask(layer) & 0xFFFF);
    return f;
}

class BarePour : public b2ContactListener {
  public:
    BarePour() : world_({0.0f, -9.81f}) {
        world_.SetContinuousPhysics(false);
        world_.SetContactListener(this);
        // Reserving room for every drop keeps `emplace_back` from reallocating, which would leave
        // the pointers in the bodies and in `gone_` dangling.
        drops_.reserve(kDrops);
        for (const Wall& w : kWalls) {
            b2BodyDef def;
            def.position = w.at;
            b2Body* body = world_.CreateBody(&def);
            b2PolygonShape box;
            // Box2D takes half extents, hence the halving.
            box.SetAsBox(w.size.x * 0.5f, w.size.y * 0.5f);
            b2FixtureDef fd;
            fd.shape = &box;
            fd.friction = 0.4f;
            body->CreateFixture(&fd);
        }
    }
    // Layers above 15 are not used by drops; the 16-bit Box2D filter holds every one they meet.
    void BeginContact(b2Contact* contact) override {
        // Walls carry no user data, so `dropOf` gives null for them and only drop-to-drop contacts
        // go on.
        Drop* a = dropOf(contact->GetFixtureA());
        Drop* b = dropOf(contact->GetFixtureB());
        if (!a || !b) return;
        // `meet` changes only its first argument, so it is called both ways round to cover either
        // order of the fixtures.
        meet(*a, *b);
        meet(*b, *a);
    }
    // Contacts are reported inside `Step`, while the world is locked, so they only leave notes
    // (`gone_`, `steamAt`); `update` acts on them after the step.
    void frame() {
        for (int k = 0; k < kPerFrame && poured_ < kDrops; ++k, ++poured_) pour(poured_);
        world_.Step(kDt, 8, 3);
        time_ += kDt;
        for (Drop& d : drops_) update(d);
    }
    std::array<int, 3> live() const {
        std::array<int, 3> n{};
        for (const Drop& d : drops_)
            if (d.state != State::Gone) ++n[d.state == State::Water ? 0 : d.state == State::Gas ? 1 : 2];
        return n;
    }

  private:
    static Drop* dropOf(b2Fixture* f) { return reinterpret_cast<Drop*>(f->GetBody()->GetUserData().pointer); }

    void pour(int i) {
        Drop& d = drops_.emplace_back();
        d.state = isWater(i) ? State::Water : State::Lava;
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = spoutPosition(i);
        def.linearVelocity = spoutVelocity(i);
        def.fixedRotation = true;
        def.angularDamping = 0.05f;
        def.gravityScale = d.state == State::Water ? 1.0f : 0.3f;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&d);
        d.body = world_.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = DropPrefab::kRadius;
        b2FixtureDef fd;
        fd.shape = &circle;
        fd.density = 1.0f;
        fd.friction = 0.05f;
        fd.filter = filterOf(d.state == State::Water ? PhysicsLayers::Water : PhysicsLayers::Lava);
        d.body->CreateFixture(&fd);
        b2MassData mass;
        d.body->GetMassData(&mass);
        // Creating the fixture sets the mass from its density, so this override to 1 has to come
        // after it. With mass 1, the steam's lift of 7 is also its acceleration.
        mass.mass = 1.0f;
        mass.I = 0.0f;
        d.body->SetMassData(&mass);
    }
    // Lava that touches water is queued for removal, once per water drop it meets. Water keeps the
    // time set by its first contact, so further lava does not put off its turning to steam.
    void meet(Drop& self, const Drop& other) {
        if (self.state == State::Lava && other.state == State::Water) gone_.push_back(&self);
        if (self.state == State::Water && other.state == State::Lava && self.steamAt < 0.0f)
            self.steamAt = time_ + kSteamDelay;
    }
    void update(Drop& d) {
        if (d.state == State::Gone) return;
        // A drop that turns to gas here goes on into the gas branch in the same call, with age 0
        // and so full size.
        if (d.state == State::Water && d.steamAt >= 0.0f && time_ >= d.steamAt) {
            d.state = State::Gas;
            d.bornAsGas = time_;
            d.body->SetGravityScale(0.0f);
            d.body->SetLinearVelocity(b2Vec2_zero);
            d.body->GetFixtureList()->SetFilterData(filterOf(PhysicsLayers::Gas));
        }
        if (d.state == State::Gas) {
            // The lift stops once the drop rises at 50 or more; `true` wakes a sleeping body.
            if (d.body->GetLinearVelocity().y < 50.0f) d.body->ApplyForceToCenter({0.0f, kGasLift}, true);
            // The share of life left: 0.75 s after turning to gas it is 0.5, so the radius is
            // halved; at 1.5 s it is 0 and the drop goes, so no zero or negative radius is set.
            const float f = 1.0f - (time_ - d.bornAsGas) / kGasLife;
            if (f <= 0.0f) {
                gone_.push_back(&d);
            } else {
                d.body->GetFixtureList()->GetShape()->m_radius = DropPrefab::kRadius * f;
            }
        }
        flushGone();
    }
    // A drop can be queued more than once, as lava touching two water drops in one step is; the
    // state check keeps its body from being destroyed twice. Entries stay in `drops_`, so the loop
    // in `frame` is not disturbed.
    void flushGone() {
        for (Drop* d : gone_)
            if (d->state != State::Gone) {
                world_.DestroyBody(d->body);
                d->state = State::Gone;
            }
        gone_.clear();
    }

    b2World world_;
    std::vector<Drop> drops_;
    std::vector<Drop*> gone_;
    int poured_ = 0;
    float time_ = 0.0f;
};

void BM_LiquidPour(benchmark::State& state) {
    std::vector<double> gameFrames, bareFrames;
    std::array<int, 3> gameLive{}, bareLive{};
    for (auto _ : state) {
        // Both worlds start afresh each iteration, and building them is not timed. The frame times
        // pile up over both iterations, 1200 a side, while the live counts are those of the last
        // one.
        GamePour game;
        BarePour bare;
        alternate(kFrames, game, bare, gameFrames, bareFrames);
        gameLive = game.live();
        bareLive = bare.live();
    }
    const double gm = mean(gameFrames), gp = p99(gameFrames), bm = mean(bareFrames), bp = p99(bareFrames);
    state.counters["game_mean_ms"] = gm;
    state.counters["game_p99_ms"] = gp;
    state.counters["bare_mean_ms"] = bm;
    state.counters["bare_p99_ms"] = bp;
    // Above 1 means the game is dearer than bare Box2D: 1.2 would be a fifth more time a frame.
    state.counters["ratio_mean"] = gm / bm;
    state.counters["ratio_p99"] = gp / bp;
    std::printf(
        "liquid pour (%d drops, water meets lava, %d frames): game mean %.3f ms p99 %.3f ms | bare Box2D "
        "mean "
        "%.3f ms p99 %.3f ms | mean ratio %.3f p99 ratio %.3f (goal <= 1.3 / 1.3) | left water/gas/lava game "
        "%d/%d/%d bare %d/%d/%d\n",
        kDrops, kFrames, gm, gp, bm, bp, gm / bm, gp / bp, gameLive[0], gameLive[1], gameLive[2], bareLive[0],
        bareLive[1], bareLive[2]);
}
BENCHMARK(BM_LiquidPour)->Iterations(2)->Unit(benchmark::kMillisecond);
}  // namespace
