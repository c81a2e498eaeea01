// 2,000 drops poured into a closed box for 600 frames, once through the engine (objects,
// components, transforms written back, a contact callback on every drop) and once through bare
// Box2D with the same bodies and settings. Reports the mean and 99th-percentile frame of each and
// the ratio engine / bare; the goal is a mean ratio of at most 1.2 and a p99 ratio of at most 1.3.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <vector>

#include "core/PhysicsLayers.hpp"
#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace {
constexpr int kDrops = 2000;
constexpr int kFrames = 600;
constexpr int kPerFrame = 20;  // poured over the first 100 frames
constexpr float kRadius = 0.1f;
constexpr float kDt = 1.0f / 60.0f;

struct Wall {
    b2Vec2 at;
    b2Vec2 size;
};
const Wall kWalls[] = {
    {{0.0f, -10.0f}, {20.0f, 1.0f}},  // floor
    {{0.0f, 20.0f}, {20.0f, 1.0f}},   // lid
    {{-10.0f, 5.0f}, {1.0f, 31.0f}},  // sides
    {{10.0f, 5.0f}, {1.0f, 31.0f}},
};

// Where drop i starts and how fast it leaves the spout (the same for both runs).
b2Vec2 spoutPosition(int i) { return {-4.0f + 0.4f * static_cast<float>(i % kPerFrame), 15.0f}; }
// Fast enough that each frame's row has left the spout before the next one comes out.
b2Vec2 spoutVelocity(int i) { return {0.25f * static_cast<float>((i * 7) % 9 - 4), -15.0f}; }

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// ---- through the engine ------------------------------------------------------------------------

class DropScript : public Component {
public:
    int* touches = nullptr;
    void onCollisionEnter(const Collision& c) override {
        if (c.gameObject) ++*touches;
    }
};

class Spout : public Component {
public:
    int poured = 0;
    int* touches = nullptr;
    void update() override {
        for (int k = 0; k < kPerFrame && poured < kDrops; ++k, ++poured) {
            GameObject& drop = scene().createObject("Drop");
            drop.setTag("DynamicParticle");
            drop.setLayer(PhysicsLayers::Water);
            b2Vec2 p = spoutPosition(poured), v = spoutVelocity(poured);
            drop.transform().setPosition({p.x, p.y});
            auto& body = drop.addComponent<Rigidbody2D>();
            body.setVelocity({v.x, v.y});
            drop.addComponent<CircleCollider2D>().setRadius(kRadius);
            drop.addComponent<DropScript>().touches = touches;
        }
    }
};

int runEngine(std::vector<double>& frames) {
    int touches = 0;
    Engine engine;
    engine.scenes().add("Pour", [&touches](Scene& scene) {
        for (const Wall& w : kWalls) {
            GameObject& wall = scene.createObject("Wall");
            wall.setTag("NotMovable");
            wall.transform().setPosition({w.at.x, w.at.y});
            wall.addComponent<BoxCollider2D>().setSize({w.size.x, w.size.y});
        }
        scene.createObject("Spout").addComponent<Spout>().touches = &touches;
    });
    engine.loadSceneNow("Pour");
    for (int f = 0; f < kFrames; ++f) {
        auto t = Clock::now();
        engine.runFrame(kDt);
        frames.push_back(msSince(t));
    }
    return touches;
}

// ---- bare Box2D --------------------------------------------------------------------------------

class CountingListener : public b2ContactListener {
public:
    int touches = 0;
    void BeginContact(b2Contact*) override { touches += 2; }  // both sides hear it in the engine
};

int runBare(std::vector<double>& frames) {
    b2World world({0.0f, -9.81f});
    CountingListener listener;
    world.SetContactListener(&listener);
    for (const Wall& w : kWalls) {
        b2BodyDef def;
        def.position = w.at;
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(w.size.x * 0.5f, w.size.y * 0.5f);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.friction = 0.4f;
        body->CreateFixture(&fd);
    }
    int poured = 0;
    for (int f = 0; f < kFrames; ++f) {
        auto t = Clock::now();
        for (int k = 0; k < kPerFrame && poured < kDrops; ++k, ++poured) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = spoutPosition(poured);
            def.linearVelocity = spoutVelocity(poured);
            def.angularDamping = 0.05f;
            b2Body* body = world.CreateBody(&def);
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
        world.Step(kDt, 8, 3);
        frames.push_back(msSince(t));
    }
    return listener.touches;
}

// ---- statistics --------------------------------------------------------------------------------

double mean(const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0) / v.size(); }

double p99(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(0.99 * (v.size() - 1))];
}

void BM_PhysicsPour(benchmark::State& state) {
    std::vector<double> engineFrames, bareFrames;
    int engineTouches = 0, bareTouches = 0;
    bool engineFirst = true;
    for (auto _ : state) {
        // Alternate the order so that neither run always gets the warmer cache.
        if (engineFirst) {
            engineTouches = runEngine(engineFrames);
            bareTouches = runBare(bareFrames);
        } else {
            bareTouches = runBare(bareFrames);
            engineTouches = runEngine(engineFrames);
        }
        engineFirst = !engineFirst;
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
        "PhysicsPour (%d drops, %d frames): engine mean %.3f ms p99 %.3f ms | bare Box2D mean %.3f ms p99 %.3f ms | "
        "ratio mean %.3f p99 %.3f (goal <= 1.2 / 1.3)\n",
        kDrops, kFrames, em, ep, bm, bp, em / bm, ep / bp);
}
BENCHMARK(BM_PhysicsPour)->Iterations(4)->Unit(benchmark::kMillisecond);
}  // namespace
