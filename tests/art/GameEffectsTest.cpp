/*
 * Checks the effect templates by placing them in a scene that is run frame by frame at 60 frames a
 * second. Templates are registered in the fixture's set-up, looked up by path, instantiated and
 * then followed through Ref handles, which turn false once the object is gone. Lifetimes are
 * tested by running frames alone, drawing by comparing the pixels of captured frames.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "art/GameEffects.hpp"
#include "engine/Time.hpp"
#include "render/EffectTemplates.hpp"
#include "render/ProceduralEffect.hpp"
#include "render/RenderTestSupport.hpp"
#include "render/SceneBackground.hpp"

namespace {

class GameEffectsTest : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        GameEffects::registerAll();
    }
    // The reference is good only while the object lives. One-shots destroy themselves, so the
    // tests hold it in a Ref.
    GameObject& place(const char* path, Vec2 at = {0, 0}) {
        Prefab prefab = EffectTemplates::get(path);
        EXPECT_TRUE(prefab) << path;
        return engine->scene().instantiate(prefab, at);
    }
    void runSeconds(float seconds) {
        // Rounds to the nearest whole frame: 0.15 s gives 0.15 * 60 + 0.5 = 9.5, cut to 9 frames.
        for (int i = 0, n = static_cast<int>(seconds * 60.0f + 0.5f); i < n; ++i)
            engine->runFrame(1.0f / 60.0f);
    }
    // How many pixels around the canvas centre differ from the plain backdrop.
    int changedPixels(SDL_Surface* frame, SDL_Surface* empty) {
        // Steps of 2 over a 400 by 400 square give 40000 samples, so the limits in the tests count
        // samples, not every changed pixel.
        int count = 0;
        for (int y = 960 - 200; y < 960 + 200; y += 2)
            for (int x = 540 - 200; x < 540 + 200; x += 2)
                if (!pixelAt(frame, x, y).near(pixelAt(empty, x, y), 8)) ++count;
        return count;
    }
    // Frames are drawn only when a test looks at them.
    void loadPlainScene() {
        load([](Scene& scene) {
            scene.createObject("Background").addComponent<SceneBackground>().lightSpots = false;
        });
        offscreen->setDrawEveryFrame(false);
    }
};

TEST_F(GameEffectsTest, TheGamesEffectPathsAreKnownAndOthersAreNot) {
    for (const char* path : {"Effects/Fire_B", "Effects/CFX3_Hit_SmokePuff", "Effects/CFX4 Magic Hit"})
        EXPECT_TRUE(EffectTemplates::has(path)) << path;
    EXPECT_FALSE(EffectTemplates::get("Effects/Nothing"));
    EXPECT_FALSE(EffectTemplates::get("effects/fire_b")) << "resource paths are exact";
}

TEST_F(GameEffectsTest, OneShotsRemoveThemselvesAndFireBurnsUntilRemoved) {
    loadPlainScene();
    Ref<GameObject> smoke(&place(GameEffects::kSmokePuff));
    Ref<GameObject> magic(&place(GameEffects::kMagicHit));
    Ref<GameObject> fire(&place(GameEffects::kFire));
    runSeconds(0.5f);
    EXPECT_TRUE(smoke);
    EXPECT_TRUE(magic);
    runSeconds(1.0f);
    EXPECT_FALSE(smoke);
    EXPECT_FALSE(magic);
    runSeconds(5.0f);
    ASSERT_TRUE(fire);
    engine->scene().destroy(*fire);
    engine->runFrame(1.0f / 60.0f);
    EXPECT_FALSE(fire);
}

TEST_F(GameEffectsTest, EffectsStandStillWhileTheWorldIsFrozen) {
    loadPlainScene();
    Ref<GameObject> smoke(&place(GameEffects::kSmokePuff));
    // The 180 frames that follow would outlast the puff, which is gone within 1.5 s when time
    // runs.
    Time::setTimeScale(0.0f);
    runSeconds(3.0f);
    EXPECT_TRUE(smoke);
    EXPECT_FLOAT_EQ(smoke->getComponent<ProceduralEffect>()->elapsed(), 0.0f);
    Time::setTimeScale(1.0f);
    runSeconds(2.0f);
    EXPECT_FALSE(smoke);
}

TEST_F(GameEffectsTest, EffectsDrawAndMove) {
    loadPlainScene();
    SurfacePtr empty = frame();
    for (const char* path : {GameEffects::kFire, GameEffects::kSmokePuff, GameEffects::kMagicHit}) {
        Ref<GameObject> effect(&place(path));
        runSeconds(0.2f);
        SurfacePtr first = frame();
        runSeconds(0.15f);
        SurfacePtr later = frame();
        EXPECT_GT(changedPixels(first.get(), empty.get()), 100) << path << " draws something";
        EXPECT_GT(changedPixels(later.get(), first.get()), 50) << path << " animates";
        // A one-shot may have ended by now, while fire has to be removed. The frame after this
        // lets the removal happen before the next effect is placed.
        if (effect) engine->scene().destroy(*effect);
        engine->runFrame(1.0f / 60.0f);
    }
}

}  // namespace
