/*
 * These tests build small scenes of flat coloured sprites, render a frame off-screen and compare
 * single pixels with the expected colours. Each test passes a builder to the fixture's load(),
 * which must come before frame(), since load() is what attaches the off-screen renderer to the
 * engine. frame() then runs one engine step of 1/60 second and returns the capture. Sample points
 * are chosen where a wrong draw order, transform or visibility would show another colour.
 */
#include <gtest/gtest.h>

#include <vector>

#include "art/Palette.hpp"
#include "engine/GameObject.hpp"
#include "render/OutlineEffect.hpp"
#include "render/RenderTestSupport.hpp"
#include "render/SceneBackground.hpp"
#include "render/SpriteRenderer.hpp"

namespace {

const Color kRed = Color::hex(0xE04030);
const Color kBlue = Color::hex(0x3050E0);
const Color kGreen = Color::hex(0x30C050);

// Returns the live component by reference, so a test can go on to change it, or reach its object,
// inside the builder.
SpriteRenderer& flat(Scene& scene, const char* name, Vec2 position, Vec2 size, Color color, int order = 0) {
    GameObject& object = scene.createObject(name);
    object.transform().setPosition(position);
    auto& sprite = object.addComponent<SpriteRenderer>();
    sprite.shape = SpriteShape::Flat;
    sprite.fillColor = color;
    sprite.size = size;
    sprite.sortingOrder = order;
    return sprite;
}

// The canvas pixel of a world point (camera at the origin, 96 pixels per unit).
Rgb at(SDL_Surface* frame, Vec2 world) {
    // World y points up and canvas y down, hence the subtraction: {-2, 0} becomes pixel (348, 960)
    // and {0, 1.8} becomes (540, 787) after truncation.
    return pixelAt(frame, static_cast<int>(540 + world.x * 96), static_cast<int>(960 - world.y * 96));
}

class SceneRendererTest : public RenderFixture {};

TEST_F(SceneRendererTest, SortingOrderDecidesWhatIsOnTopAndTiesKeepCreationOrder) {
    load([](Scene& scene) {
        flat(scene, "high", {-2, 0}, {2, 2}, kRed, 5);
        flat(scene, "low", {-2, 0}, {2, 2}, kBlue, 1);  // created later, drawn first
        flat(scene, "first", {2, 0}, {2, 2}, kRed, 0);
        flat(scene, "second", {2, 0}, {2, 2}, kGreen, 0);  // same order: later on top
    });
    SurfacePtr image = frame();
    ASSERT_TRUE(image);
    EXPECT_TRUE(at(image.get(), {-2, 0}).near(Rgb::of(kRed), 3));
    EXPECT_TRUE(at(image.get(), {2, 0}).near(Rgb::of(kGreen), 3));
}

TEST_F(SceneRendererTest, HiddenDisabledAndInactiveSpritesAreNotDrawn) {
    load([](Scene& scene) {
        // Six units wide, this spans x from -3 to 3 and so lies beneath all three smaller sprites.
        // Blue at their centres proves that the red one there was skipped.
        flat(scene, "under", {0, 0}, {6, 2}, kBlue, 0);
        flat(scene, "hidden", {-2, 0}, {1, 1}, kRed, 1).visible = false;
        flat(scene, "disabled", {0, 0}, {1, 1}, kRed, 1).setEnabled(false);
        flat(scene, "inactive", {2, 0}, {1, 1}, kRed, 1).gameObject().setActive(false);
    });
    SurfacePtr image = frame();
    for (float x : {-2.0f, 0.0f, 2.0f}) EXPECT_TRUE(at(image.get(), {x, 0}).near(Rgb::of(kBlue), 3)) << x;
}

TEST_F(SceneRendererTest, SpritesTurnScaleAndTakeTheirTint) {
    load([](Scene& scene) {
        auto& bar = flat(scene, "bar", {0, 0}, {4, 0.5f}, Palette::White);
        // The 4 by 0.5 bar now reaches from y -2 to 2 but only from x -0.25 to 0.25, so (0, 1.8)
        // is inside it and (1.8, 0) is not.
        bar.gameObject().transform().setRotation(90.0f);  // now a vertical bar
        bar.color = kRed;                                 // the tint recolours white art
        auto& scaled = flat(scene, "scaled", {3, 3}, {1, 1}, kGreen);
        // Doubled about its centre, the sprite covers 2 to 4 on both axes. The sample at 3.9 would
        // miss it unscaled, as it would end at 3.5.
        scaled.gameObject().transform().setLocalScale({2, 2});
    });
    SurfacePtr image = frame();
    EXPECT_TRUE(at(image.get(), {0, 1.8f}).near(Rgb::of(kRed), 3));
    EXPECT_FALSE(at(image.get(), {1.8f, 0}).near(Rgb::of(kRed), 30));
    EXPECT_TRUE(at(image.get(), {3.9f, 3.9f}).near(Rgb::of(kGreen), 3));
}

TEST_F(SceneRendererTest, BackgroundIsTheScenesGradient) {
    load([](Scene& scene) {
        auto& bg = scene.createObject("Background").addComponent<SceneBackground>();
        bg.top = kRed;
        bg.bottom = kBlue;
        bg.lightSpots = false;
    });
    SurfacePtr image = frame();
    EXPECT_TRUE(pixelAt(image.get(), 540, 1).near(Rgb::of(kRed), 4));
    // Row 700 of 1920 is about 0.36 of the way down, so the blend is still nearer the top colour.
    EXPECT_TRUE(pixelAt(image.get(), 540, 700).near(Rgb::of(Color::lerp(kRed, kBlue, 700.0f / 1920.0f)), 5));
}

TEST_F(SceneRendererTest, OverlaysDrawAfterTheWorldInTheirOrder) {
    // The high sorting order shows that even a topmost sprite stays below the overlays.
    load([](Scene& scene) { flat(scene, "world", {0, 0}, {4, 4}, kBlue, 1000); });
    std::vector<int> calls;
    offscreen->sceneRenderer().addOverlay(
        [&](Painter& p, Scene&) {
            calls.push_back(2);
            p.fillRect({540, 960, 50, 50}, kGreen);
        },
        20);
    // Were it still registered, this callback would add 99 to the calls and break the exact
    // comparison below.
    int removed = offscreen->sceneRenderer().addOverlay([&](Painter&, Scene&) { calls.push_back(99); }, 0);
    offscreen->sceneRenderer().addOverlay(
        [&](Painter& p, Scene&) {
            calls.push_back(1);
            p.fillRect({500, 900, 200, 200}, kRed);
        },
        10);
    offscreen->sceneRenderer().removeOverlay(removed);
    SurfacePtr image = frame();
    // The list holds one entry per overlay because frame() runs once; a second frame would append
    // to it again.
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    // This pixel lies in both rectangles, so green shows that order 20 drew after order 10 despite
    // being added first. The next two samples lie in the red one alone and outside both.
    EXPECT_TRUE(pixelAt(image.get(), 560, 980).near(Rgb::of(kGreen), 3));
    EXPECT_TRUE(pixelAt(image.get(), 520, 920).near(Rgb::of(kRed), 3));
    EXPECT_TRUE(pixelAt(image.get(), 540 - 150, 960).near(Rgb::of(kBlue), 3));
}

TEST_F(SceneRendererTest, OutlineShowsOnlyWhileEnabled) {
    OutlineEffect* outline = nullptr;
    // The builder captures the local pointer by reference and fills it while load() runs, so it
    // can be used only after that call.
    load([&](Scene& scene) {
        auto& sprite = flat(scene, "pin", {0, 0}, {3, 1}, kBlue);
        outline = &sprite.gameObject().addComponent<OutlineEffect>();
        outline->color = kGreen;
        outline->width = 0.2f;
        outline->pulse = false;
        outline->setEnabled(false);
        scene.createObject("Background").addComponent<SceneBackground>().lightSpots = false;
    });
    // The sprite's top edge is at y 0.5, so this point is 0.1 beyond it, within the outline's
    // width of 0.2.
    Vec2 justOutside{0.0f, 0.6f};
    SurfacePtr off = frame();
    EXPECT_FALSE(at(off.get(), justOutside).near(Rgb::of(kGreen), 40));
    outline->setEnabled(true);
    SurfacePtr on = frame();
    EXPECT_TRUE(at(on.get(), justOutside).near(Rgb::of(kGreen), 10)) << at(on.get(), justOutside);
    EXPECT_TRUE(at(on.get(), {0, 0}).near(Rgb::of(kBlue), 3));  // the sprite stays on top
}

TEST_F(SceneRendererTest, ArtCallbacksDrawInTheSpritesOwnCoordinates) {
    load([](Scene& scene) {
        GameObject& object = scene.createObject("figure");
        object.transform().setPosition({-3, 2});
        auto& sprite = object.addComponent<SpriteRenderer>();
        sprite.size = {2, 2};
        // The local centre (0, 0.5) lands at world (-3, 2.5). The mirrored point (-3, 1.5) is
        // sampled too, to catch a flipped y axis.
        sprite.art = [](Painter& p, const SpriteRenderer&) { p.fillCircle({0.0f, 0.5f}, 0.25f, kRed); };
    });
    SurfacePtr image = frame();
    EXPECT_TRUE(at(image.get(), {-3, 2.5f}).near(Rgb::of(kRed), 3));
    EXPECT_FALSE(at(image.get(), {-3, 1.5f}).near(Rgb::of(kRed), 40));
}

}  // namespace
