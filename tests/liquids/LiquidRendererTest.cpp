// The liquid renderer's pictures, captured off-screen: every drop shows in its liquid's colour
// and nothing else is touched, a frame without drops on screen draws no liquid (also right after
// drops were there), and the same frame gives the same image every time.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "StoredGameTest.hpp"
#include "engine/Camera.hpp"
#include "engine/Time.hpp"
#include "liquids/DropPrefab.hpp"
#include "liquids/DropRegistry.hpp"
#include "liquids/LiquidRenderer.hpp"
#include "render/OffscreenRenderer.hpp"
#include "render/RenderTestSupport.hpp"
#include "render/SceneBackground.hpp"
#include "scenes/SceneStage.hpp"

using STATES = DynamicParticle::STATES;

namespace {
const Color kSky = Color::hex(0xE8E0D0);

struct Placed {
    STATES state;
    Vec2 at;
};

// Drops packed in rows from a lower left corner, as they lie once settled.
std::vector<Placed> pool(STATES state, Vec2 corner, int columns, int rows) {
    std::vector<Placed> drops;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            drops.push_back({state,
                             {corner.x + 0.24f * static_cast<float>(c) + (r % 2 ? 0.12f : 0.0f),
                              corner.y + 0.21f * static_cast<float>(r)}});
    return drops;
}
}  // namespace

class LiquidRendererTest : public StoredGameTest {
  protected:
    // A scene of plain sky and the given drops, held still (time scale 0) and drawn once.
    void open(std::vector<Placed> drops) {
        placed = std::move(drops);
        engine->scenes().add("Liquids", [this](Scene& scene) {
            SceneStage::addMainCamera(scene);
            SceneStage::addBackdrop(scene, kSky, kSky).lightSpots = false;
            for (const Placed& p : placed) scene.instantiate(DropPrefab::prefab(p.state), p.at);
        });
        ASSERT_TRUE(engine->loadSceneNow("Liquids"));
        engine->setRenderer(&offscreen);
        Time::setTimeScale(0.0f);
        frame();
    }
    SurfacePtr frame() {
        engine->runFrame(1.0f / 60.0f);
        return offscreen.captureRGB();
    }
    void TearDown() override {
        engine->setRenderer(nullptr);
        StoredGameTest::TearDown();
    }
    static Rgb pixelOf(SDL_Surface* image, Vec2 world) {
        const Vec2 p = Camera::main()->worldToScreenPoint(world);
        return pixelAt(image, static_cast<int>(p.x), static_cast<int>(p.y));
    }
    LiquidRenderer& renderer() {
        LiquidRenderer* r = LiquidRenderer::of(engine->scene());
        EXPECT_NE(r, nullptr);
        return *r;
    }

    OffscreenRenderer offscreen;
    std::vector<Placed> placed;
};

TEST_F(LiquidRendererTest, EveryDropShowsInItsLiquidsColourAndTheSkyAroundStaysClear) {
    std::vector<Placed> drops = {
        {STATES::WATER, {-3.0f, 6.0f}}, {STATES::LAVA, {0.0f, 6.0f}},
        {STATES::GAS, {3.0f, 6.0f}},    {STATES::WATER, {-5.55f, 2.0f}},  // at the left edge of the screen
        {STATES::LAVA, {1.0f, 9.95f}},                                    // half above the top of the screen
        {STATES::GAS, {5.5f, -1.0f}},                                     // at the right edge
    };
    for (const Placed& p : pool(STATES::WATER, {-5.0f, -9.0f}, 12, 8)) drops.push_back(p);
    for (const Placed& p : pool(STATES::LAVA, {0.8f, -9.0f}, 12, 6)) drops.push_back(p);
    for (const Placed& p : pool(STATES::GAS, {-2.0f, -3.0f}, 10, 3)) drops.push_back(p);
    open(drops);
    SurfacePtr image = frame();
    const Rgb sky = Rgb::of(kSky);
    for (const Placed& p : placed) {
        SCOPED_TRACE(testing::Message() << DynamicParticle::stateName(p.state) << " drop at (" << p.at.x
                                        << ", " << p.at.y << ")");
        const Rgb c = pixelOf(image.get(), p.at);
        EXPECT_FALSE(c.near(sky, 24)) << c;
        switch (p.state) {
            case STATES::WATER:
                EXPECT_GT(c.b, c.r + 50) << "blue water: " << c;
                break;
            case STATES::LAVA:
                EXPECT_GT(c.r, c.b + 80) << "orange lava: " << c;
                break;
            default:
                EXPECT_GT(std::min({c.r, c.g, c.b}), 170) << "pale steam: " << c;
                break;
        }
    }
    // Well away from every drop the sky is exactly as painted: no fringe, no stray picture.
    for (Vec2 clear : {Vec2{-1.5f, 6.0f}, Vec2{1.5f, 6.0f}, Vec2{0.0f, 1.5f}, Vec2{-4.0f, -4.5f},
                       Vec2{4.0f, -5.5f}, Vec2{-5.5f, 4.0f}})
        EXPECT_TRUE(pixelOf(image.get(), clear).near(sky, 0)) << clear.x << ", " << clear.y;
    EXPECT_EQ(renderer().lastLayersDrawn(), 3);
    EXPECT_EQ(renderer().lastDropsDrawn(), static_cast<int>(placed.size()));
}

TEST_F(LiquidRendererTest, NoLiquidIsDrawnWithoutDropsOnScreenEvenRightAfterThereWere) {
    open({{STATES::WATER, {0.0f, 0.0f}},
          {STATES::LAVA, {1.0f, 0.0f}},
          {STATES::GAS, {-1.0f, 0.0f}},
          {STATES::WATER, {0.0f, 30.0f}}});  // the last one far above the screen
    const Rgb sky = Rgb::of(kSky);
    ASSERT_FALSE(pixelOf(frame().get(), {0.0f, 0.0f}).near(sky, 24));
    for (DynamicParticle* drop : std::vector<DynamicParticle*>(DropRegistry::drops()))
        if (drop->transform().position().y < 10.0f) engine->scene().destroy(drop->gameObject());
    frame();  // the drops go at the end of this frame
    SurfacePtr image = frame();
    EXPECT_EQ(renderer().lastLayersDrawn(), 0);
    EXPECT_EQ(renderer().lastDropsDrawn(), 0);
    for (int y = 0; y < image->h; y += 7)
        for (int x = 0; x < image->w; x += 7)
            ASSERT_TRUE(pixelAt(image.get(), x, y).near(sky, 0)) << x << ", " << y;
}

TEST_F(LiquidRendererTest, TheSameFrameGivesTheSameImageEveryTime) {
    // Water falling into lava with steam rising, in motion for a second: twice from the start,
    // and the last frame drawn twice over.
    auto run = [this] {
        std::vector<Placed> drops = pool(STATES::LAVA, {-2.0f, -6.0f}, 14, 4);
        for (const Placed& p : pool(STATES::WATER, {-1.5f, -2.0f}, 10, 4)) drops.push_back(p);
        for (const Placed& p : pool(STATES::GAS, {-1.0f, 2.0f}, 8, 2)) drops.push_back(p);
        open(drops);
        Time::setTimeScale(1.0f);
        for (int i = 0; i < 60; ++i) frame();
        return frame();
    };
    auto same = [](SDL_Surface* a, SDL_Surface* b) {
        if (a->h != b->h || a->pitch != b->pitch) return false;
        return std::memcmp(a->pixels, b->pixels, static_cast<size_t>(a->h) * static_cast<size_t>(a->pitch)) ==
               0;
    };
    SurfacePtr first = run();
    ASSERT_GT(DropRegistry::countByState(engine->scene())[1], 0) << "steam was made and still shows";
    offscreen.render(engine->scene());
    EXPECT_TRUE(same(first.get(), offscreen.captureRGB().get())) << "the same frame drawn again";

    TearDown();
    SetUp();
    SurfacePtr second = run();
    EXPECT_TRUE(same(first.get(), second.get())) << "the same frame of a second run";
}
