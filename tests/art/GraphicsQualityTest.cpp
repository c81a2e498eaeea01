/*
 * Checks what each graphics quality level changes, by building a small scene, switching the
 * engine's level and measuring the result. Shadows, gradients and liquid are judged from pixels of
 * the same scene drawn at High and at Low, so the High picture is the yardstick for the Low one.
 * Confetti is judged by counting pieces, with a fresh scene for each level. The tests expect the
 * level to take effect on the next captured frame, without reloading the scene.
 */
#include <gtest/gtest.h>

#include "art/GraphicsQuality.hpp"
#include "art/Palette.hpp"
#include "engine/QualitySettings.hpp"
#include "level/Window_Confetti.hpp"
#include "liquids/DropPrefab.hpp"
#include "render/RenderTestSupport.hpp"
#include "shell/GameTables.hpp"
#include "ui/Image.hpp"
#include "ui/RectTransform.hpp"
#include "ui/UiFactory.hpp"
#include "ui/UiRenderer.hpp"

namespace {
using Level = GraphicsQuality::Level;

// The game's levels on an engine drawn off-screen, world and UI.
class GraphicsQualityTest : public RenderFixture {
  protected:
    // The base set-up runs first because the steps after it use engine and offscreen.
    void SetUp() override {
        RenderFixture::SetUp();
        GameTables::install(*engine);
        GameTables::dress(offscreen->sceneRenderer());
        UiRenderer::attach(offscreen->sceneRenderer());
    }
    SurfacePtr frameAt(Level level) {
        engine->quality().setLevel(static_cast<int>(level));
        return frame();
    }
};

TEST_F(GraphicsQualityTest, TheGameInstallsThreeLevelsStartingWithEverythingAndReadsStoredOnes) {
    const QualitySettings& quality = engine->quality();
    ASSERT_EQ(quality.levelCount(), 3);
    EXPECT_EQ(quality.levels()[0].name, "Low");
    EXPECT_EQ(quality.levels()[2].name, "High");
    EXPECT_EQ(GraphicsQuality::current(), Level::High);
    QualitySettings::SetQualityLevel(9);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2) << "clamped to the table";
    // Stored values outside the table read as High on both sides: 7 and also -1. This differs from
    // a clamp, which would turn -1 into Low.
    const std::pair<int, Level> stored[] = {
        {0, Level::Low}, {1, Level::Medium}, {2, Level::High}, {7, Level::High}, {-1, Level::High}};
    for (const auto& [value, level] : stored) EXPECT_EQ(GraphicsQuality::fromStored(value), level) << value;
}

TEST_F(GraphicsQualityTest, LowDrawsNoSoftShadowsAndFillsGradientsWithTheirMiddleColour) {
    Image* panel = nullptr;
    load([&panel](Scene& scene) {
        GameObject& canvas = UiFactory::canvas(scene, "Canvas");
        Sprite s;
        s.shape = ImageShape::RoundedRect;
        s.gradient = true;
        s.gradientTop = Palette::ButtonDanger;
        s.gradientBottom = Palette::ButtonSecondary;
        s.shadow = true;
        s.shadowOffset = {0.0f, 40.0f};
        s.shadowBlur = 30.0f;
        s.shadowColor = Palette::Black.withAlpha(0.6f);
        panel = &UiFactory::image(scene, "Panel", canvas, {.position = {0, 0}, .size = {400, 400}}, s);
    });
    // The panel spans y 760..1160 at the canvas centre; its shadow shows below it.
    auto shadowAndFace = [](SDL_Surface* shot) {
        // The first probe lies 15 pixels below the panel, inside a shadow moved down by 40 pixels.
        // The other two lie 20 pixels inside the top and bottom edges, at mid-width and so away
        // from the rounded corners. The tuple holds copies of the colours, so they outlive the
        // temporary surface.
        return std::tuple{pixelAt(shot, 540, 1175), pixelAt(shot, 540, 780), pixelAt(shot, 540, 1140)};
    };
    // With the panel hidden, the shadow probe reads the bare backdrop, which both levels are then
    // compared with.
    panel->gameObject().setActive(false);
    const Rgb backdrop = pixelAt(frameAt(Level::High).get(), 540, 1175);
    panel->gameObject().setActive(true);

    const auto [highShadow, highTop, highBottom] = shadowAndFace(frameAt(Level::High).get());
    EXPECT_LT(highShadow.r + highShadow.g + highShadow.b, backdrop.r + backdrop.g + backdrop.b - 60)
        << highShadow << " over " << backdrop;
    EXPECT_FALSE(highTop.near(highBottom, 40)) << highTop << " " << highBottom;

    const auto [lowShadow, lowTop, lowBottom] = shadowAndFace(frameAt(Level::Low).get());
    EXPECT_TRUE(lowShadow.near(backdrop, 3)) << lowShadow << " over " << backdrop;
    EXPECT_TRUE(lowTop.near(lowBottom, 3)) << lowTop << " " << lowBottom;
    EXPECT_TRUE(lowTop.near(Rgb::of(Color::lerp(Palette::ButtonDanger, Palette::ButtonSecondary, 0.5f)), 4))
        << lowTop;
}

TEST_F(GraphicsQualityTest, LowLiquidKeepsItsBodyAndLeavesOutTheSparkles) {
    load([](Scene& scene) {
        // Lays 60 drops in 6 rows of 10, spaced 0.24 apart. For k = 37 the column is 7 and the row
        // 3, which gives x = -1.2 + 1.68 = 0.48 and y = 0.72.
        for (int k = 0; k < 60; ++k)
            scene.instantiate(
                DropPrefab::prefab(DynamicParticle::STATES::WATER),
                {-1.2f + 0.24f * static_cast<float>(k % 10), 0.24f * static_cast<float>(k / 10)});
    });
    auto count = [](SDL_Surface* shot) {
        int shine = 0, water = 0;
        for (int y = 820; y < 980; ++y)
            for (int x = 380; x < 700; ++x) {
                const Rgb p = pixelAt(shot, x, y);
                // Shine is near white in all three channels, water is clearly more blue than red.
                // No pixel counts as both, since red above 235 leaves no room for blue to be 80
                // higher.
                shine += p.r > 235 && p.g > 235 && p.b > 235;
                water += p.b > p.r + 80;
            }
        return std::pair{shine, water};
    };
    const auto [highShine, highWater] = count(frameAt(Level::High).get());
    const auto [lowShine, lowWater] = count(frameAt(Level::Low).get());
    EXPECT_GT(highShine, 20) << "sparkles and the bright surface line";
    EXPECT_LT(lowShine, highShine / 2);
    EXPECT_GT(lowWater, highWater * 9 / 10) << "the body is all there";
}

TEST_F(GraphicsQualityTest, TheConfettiThinsWithTheLevel) {
    auto piecesAfter = [this](Level level) {
        // Set before the scene loads, so the shower runs at this level from its first frame.
        engine->quality().setLevel(static_cast<int>(level));
        Window_Confetti* shower = nullptr;
        load([&shower](Scene& scene) {
            GameObject& area = UiFactory::stretched(scene, "Confetti", UiFactory::canvas(scene, "Canvas"));
            shower = &area.addComponent<Window_Confetti>();
            shower->confeti_PF = {"Confetti", [](Scene& s) -> GameObject& {
                                      GameObject& piece = s.createObject("Confetti");
                                      piece.addComponent<RectTransform>().sizeDelta = {20, 30};
                                      piece.addComponent<Image>();
                                      return piece;
                                  }};
            shower->colorArray = {Palette::Gold};
        });
        engine->setRenderer(nullptr);  // counted, not drawn
        for (int i = 0; i < 300; ++i) engine->runFrame(Time::fixedDeltaTime);
        // Returned as a float so that the ratios below are not cut to whole numbers.
        return static_cast<float>(shower->confettiList.size());
    };
    const float all = piecesAfter(Level::High);
    // Enough pieces to make the ratios meaningful: at 80, one piece shifts a ratio by 0.0125, so
    // the tolerance of 0.05 is worth four pieces.
    ASSERT_GT(all, 80.0f);
    EXPECT_NEAR(piecesAfter(Level::Medium) / all, GraphicsQuality::detailOf(Level::Medium).confettiDensity,
                0.05f);
    EXPECT_NEAR(piecesAfter(Level::Low) / all, GraphicsQuality::detailOf(Level::Low).confettiDensity, 0.05f);
}
}  // namespace
