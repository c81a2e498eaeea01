// 2,000 drops poured into a closed box for 600 frames, once through the engine (objects,
// components, transforms written back, a contact callback on every drop) and once through bare
// Box2D with the same bodies and settings. Reports the mean and 99th-percentile frame of each and
// the ratio engine / bare; the goal is a mean ratio of at most 1.2 and a p99 ratio of at most 1.3.
//
// The two pours run side by side, frame for frame (their order swapped every frame), and each
// frame is timed in CPU time of the running thread: on a shared machine both then meet the same
// conditions, and time spent descheduled counts for neither.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdio>
#include <vector>

#include "FrameStats.hpp"
#include "core/PhysicsLayers.hpp"
#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace {

using namespace bench;
constexpr int kDrops = 2000;
constexpr int kFrames = 600;
constexpr int kPerFrame = 20;  // poured over the first 100 frames
constexpr float kRadius = 0.1f;
constexpr float kDt = 1.0f / 60.0f;

struct Wall {
    b2Vec2 at;
    b2Vec2 size;
};
// A box the size of the screen (orthographic size 10, portrait 9:16).
const Wall kWalls[] = {
    {{0.0f, -10.0f}, {12.0f, 1.0f}},  // floor
    {{0.0f, 10.0f}, {12.0f, 1.0f}},   // lid
    {{-5.5f, 0.0f}, {1.0f, 21.0f}},   // sides
    {{5.5f, 0.0f}, {1.0f, 21.0f}},
};

// Where drop i starts and how fast it leaves the spout (the same for both runs): a row of 20
// across the top, fast enough to be clear of the spout before the next row comes out.
b2Vec2 spoutPosition(int i) {
    return {-4.5f + 0.45f * static_cast<float>(i % kPerFrame), 8.0f};
}
b2Vec2 spoutVelocity(int i) {
    return {0.25f * static_cast<float>((i * 7) % 9 - 4), -12.0f};
}

// ---- through the engine ------------------------------------------------------------------------

class DropScript : public Component {
  public:
    int* touches = nullptr;
    void onCollisionEnter(const Collision& c) override {
        if (c.gameObject) ++*touches;
    }
};

// The drop template, as the game's emitters copy it.
Prefab dropPrefab(int* touches) {
    return {"Drop", [touches](Scene& scene) -> GameObject& {
                GameObject& drop = scene.createObject("Drop");
                drop.setTag("DynamicParticle");
                drop.setLayer(PhysicsLayers::Water);
                drop.addComponent<Rigidbody2D>();
                drop.addComponent<CircleCollider2D>().setRadius(kRadius);
                drop.addComponent<DropScript>().touches = touches;
                return drop;
            }};
}

class Spout : public Component {
  public:
    int poured = 0;
    Prefab drop;
    void update() override {
        for (int k = 0; k < kPerFrame && poured < kDrops; ++k, ++poured) {
            b2Vec2 p = spoutPosition(poured), v = spoutVelocity(poured);
            scene().instantiate(drop, {p.x, p.y}, 0.0f, nullptr, [v](GameObject& o) {
                o.getComponent<Rigidbody2D>()->setVelocity({v.x, v.y});
            });
        }
    }
};

class EnginePour {
  public:
    EnginePour() {
        engine_.scenes().add("Pour", [this](Scene& scene) {
            for (const Wall& w : kWalls) {
                GameObject& wall = scene.createObject("Wall");
                wall.setTag("NotMovable");
                wall.transform().setPosition({w.at.x, w.at.y});
                wall.addComponent<BoxCollider2D>().setSize({w.size.x, w.size.y});
            }
            scene.createObject("Spout").addComponent<Spout>().drop = dropPrefab(&touches_);
        });
        engine_.loadSceneNow("Pour");
    }
    void frame() { engine_.runFrame(kDt); }
    int touches() const { return touches_; }

  private:
    int touches_ = 0;
    Engine engine_;
};

// ---- bare Box2D --------------------------------------------------------------------------------

class CountingListener : public b2ContactListener {
  public:
    int touches = 0;
    void BeginContact(b2Contact*) override { touches += 2; }  // both sides hear it in the engine
};

class BarePour {
  public:
    BarePour() : world_({0.0f, -9.81f}) {
        world_.SetContinuousPhysics(false);  // as the engine, with no continuous body in the scene
        world_.SetContactListener(&listener_);
        for (const Wall& w : kWalls) {
            b2BodyDef def;
            def.position = w.at;
            b2Body* body = world_.CreateBody(&def);
            b2PolygonShape box;
            box.SetAsBox(w.size.x * 0.5f, w.size.y * 0.5f);
            b2FixtureDef fd;
            fd.shape = &box;
            fd.friction = 0.4f;
            body->CreateFixture(&fd);
        }
    }
    void frame() {
        for (int k = 0; k < kPerFrame && poured_ < kDrops; ++k, ++poured_) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = spoutPosition(poured_);
            def.linearVelocity = spoutVelocity(poured_);
            def.angularDamping = 0.05f;
            b2Body* body = world_.CreateBody(&def);
            b2CircleShape circle;
            circle.m_radius = kRadius;
            b2FixtureDef fd;
            fd.shape = &circle;
            fd.density = 1.0f;
            fd.friction = 0.4f;
            body->CreateFixture(&fd);
            b2MassData mass;  // mass 1, as the engine sets it
            body->GetMassData(&mass);
            mass.I /= mass.mass;
            mass.mass = 1.0f;
            body->SetMassData(&mass);
        }
        world_.Step(kDt, 8, 3);
    }
    int touches() const { return listener_.touches; }

  private:
    b2World world_;
    CountingListener listener_;
    int poured_ = 0;
};

// ---- statistics --------------------------------------------------------------------------------

void BM_PhysicsPour(benchmark::State& state) {
    std::vector<double> engineFrames, bareFrames;
    int engineTouches = 0, bareTouches = 0;
    for (auto _ : state) {
        EnginePour engine;
        BarePour bare;
        alternate(kFrames, engine, bare, engineFrames, bareFrames);
        engineTouches = engine.touches();
        bareTouches = bare.touches();
    }
    const double em = mean(engineFrames), ep = p99(engineFrames);
    const double bm = mean(bareFrames), bp = p99(bareFrames);
    state.counters["engine_mean_ms"] = em;
    state.counters["engine_p99_ms"] = ep;
    state.counters["bare_mean_ms"] = bm;
    state.counters["bare_p99_ms"] = bp;
    state.counters["ratio_mean"] = em / bm;
    state.counters["ratio_p99"] = ep / bp;
    state.counters["engine_touches"] = engineTouches;
    state.counters["bare_touches"] = bareTouches;
    std::printf(
        "PhysicsPour (%d drops, %d frames): engine mean %.3f ms p99 %.3f ms | bare Box2D mean %.3f ms p99 "
        "%.3f ms | "
        "ratio mean %.3f p99 %.3f (goal <= 1.2 / 1.3)\n",
        kDrops, kFrames, em, ep, bm, bp, em / bm, ep / bp);
}
BENCHMARK(BM_PhysicsPour)->Iterations(4)->Unit(benchmark::kMillisecond);
}  // namespace
