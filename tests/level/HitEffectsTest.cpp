#include <gtest/gtest.h>

#include "engine/Engine.hpp"
#include "engine/GameObject.hpp"
#include "engine/Prefab.hpp"
#include "engine/Scene.hpp"
#include "level/HitEffects.hpp"

namespace {
// A pile of pins on one point once made an effect for every pair of them in one frame (a
// thousand pins: half a million effects).
TEST(HitEffectsTest, AFrameStartsAFewEffectsAndOnlySoManyLiveAtOnce) {
    Engine engine;
    engine.scenes().add("Level1", [](Scene&) {});
    ASSERT_TRUE(engine.loadSceneNow("Level1"));
    const Prefab spark{"Spark", [](Scene& scene) -> GameObject& { return scene.createObject("Spark"); }};

    std::vector<GameObject*> made;
    for (int frame = 0; frame < 10; ++frame) {
        int thisFrame = 0;
        for (int strike = 0; strike < 1000; ++strike)
            if (GameObject* o = HitEffects::make(engine.scene(), spark, {1.0f, 2.0f})) {
                made.push_back(o);
                ++thisFrame;
            }
        EXPECT_EQ(thisFrame, frame < 4 ? HitEffects::kMaxPerFrame : 0) << "frame " << frame;
        engine.runFrame(1.0f / 60.0f);
    }
    ASSERT_EQ(made.size(), HitEffects::kMaxAlive);
    EXPECT_EQ(made.front()->transform().position(), (Vec2{1.0f, 2.0f}));

    // An effect that ends frees its place.
    engine.scene().destroy(*made.front());
    engine.runFrame(1.0f / 60.0f);
    EXPECT_NE(HitEffects::make(engine.scene(), spark, {}), nullptr);
    EXPECT_EQ(HitEffects::make(engine.scene(), spark, {}), nullptr);
    EXPECT_EQ(HitEffects::make(engine.scene(), Prefab{}, {}), nullptr) << "no effect set";
}
}  // namespace
