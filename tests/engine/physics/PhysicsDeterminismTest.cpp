// The same pour gives the same positions, bit for bit: in a fresh engine, and when the scene is
// built again in the same engine (replays and restarts rely on it).
#include <vector>

#include "engine/physics/PhysicsTestWorld.hpp"
#include "shell/GameTables.hpp"

namespace {
class Spout : public Component {
  public:
    int left = 300;
    int tick = 0;
    void update() override {
        // Five drops a frame, with a little sideways spread, into a closed box.
        for (int i = 0; i < 5 && left > 0; ++i, --left) {
            GameObject& d = scene().createObject("Drop");
            d.setTag("DynamicParticle");
            d.setLayer(PhysicsLayers::Water);
            d.transform().setPosition({-1.0f + 0.5f * i, 6.0f});
            auto& body = d.addComponent<Rigidbody2D>();
            body.setVelocity({0.3f * static_cast<float>((tick * 7 + i * 3) % 11 - 5), -2.0f});
            d.addComponent<CircleCollider2D>().setRadius(0.12f);
        }
        ++tick;
    }
};

void buildPour(Scene& scene) {
    auto wall = [&](const char* name, Vec2 at, Vec2 size) {
        GameObject& w = scene.createObject(name);
        w.setTag("NotMovable");
        w.transform().setPosition(at);
        w.addComponent<BoxCollider2D>().setSize(size);
    };
    wall("Bottom", {0.0f, -4.0f}, {8.0f, 0.5f});
    wall("Left", {-4.0f, 2.0f}, {0.5f, 12.0f});
    wall("Right", {4.0f, 2.0f}, {0.5f, 12.0f});
    GameObject& slope = scene.createObject("Slope");
    slope.transform().setPosition({1.0f, 0.0f});
    slope.transform().setRotation(20.0f);
    slope.addComponent<BoxCollider2D>().setSize({3.0f, 0.3f});
    scene.createObject("Spout").addComponent<Spout>();
}

std::vector<float> positionsAfterPour(Engine& engine, int frames) {
    engine.loadSceneNow("Pour");
    for (int i = 0; i < frames; ++i) engine.runFrame(Time::fixedDeltaTime);
    std::vector<float> out;
    for (GameObject* d : engine.scene().findGameObjectsWithTag("DynamicParticle")) {
        out.push_back(d->transform().position().x);
        out.push_back(d->transform().position().y);
        out.push_back(d->transform().rotation());
    }
    return out;
}

TEST(PhysicsDeterminism, TwoRunsOfTheSamePourEndWithIdenticalPositions) {
    std::vector<float> first, second, again;
    {
        Engine engine;
        GameTables::install(engine);
        engine.scenes().add("Pour", buildPour);
        first = positionsAfterPour(engine, 150);
        again = positionsAfterPour(engine, 150);  // the scene built anew in the same engine
    }
    {
        Engine engine;
        GameTables::install(engine);
        engine.scenes().add("Pour", buildPour);
        second = positionsAfterPour(engine, 150);
    }
    ASSERT_EQ(first.size(), 900u);
    EXPECT_TRUE(first == second) << "a fresh engine";
    EXPECT_TRUE(first == again) << "the same engine, scene loaded again";
    // And the pour did something: drops piled up on the bottom.
    float lowest = 100.0f;
    for (size_t i = 1; i < first.size(); i += 3) lowest = std::min(lowest, first[i]);
    EXPECT_LT(lowest, -3.5f);
}
}  // namespace
