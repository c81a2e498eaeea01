/*
 * Draws with the Painter on an off-screen target and checks the outcome mainly by reading single
 * pixels back, within a small tolerance. The fixture's draw helper begins a frame, clears it to
 * the background colour, runs the test's painting and returns the pixels, so a test names points
 * that must be painted and points that must still show the background. Clips, tints, alpha and
 * transforms are stacks, undone in the reverse order of their pushes. Text goes through a cache of
 * textures, whose eviction, limits and choice of typeface are checked as well.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "art/Palette.hpp"
#include "engine/Camera.hpp"
#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "render/RenderTestSupport.hpp"
#include "render/TextCache.hpp"

namespace {

const Color kBackground = Color::hex(0x102030);
const Color kRed = Color::hex(0xE04030);
const Color kBlue = Color::hex(0x3050E0);

struct Probe {
    int x, y;
    Rgb expected;
};

// One row of the table below. The name becomes the end of the test's name, so GoogleTest needs it
// unique and without spaces or punctuation.
struct ShapeCase {
    std::string name;
    std::function<void(Painter&)> draw;
    std::vector<Probe> probes;
};

class PainterTest : public ::testing::Test {
  protected:
    SurfacePtr draw(const std::function<void(Painter&)>& paint) {
        Painter& p = target.painter();
        p.beginFrame();
        p.clear(kBackground);
        paint(p);
        return ScreenCapture::readRGB(target.sdl());
    }
    // GoogleTest builds the fixture anew for each test, so the text cache and the count of draw
    // calls start fresh with every target.
    OffscreenRenderer target;
};

// GoogleTest finds this through the argument's namespace and prints the case's name where it would
// otherwise print raw bytes.
std::ostream& operator<<(std::ostream& os, const ShapeCase& c) {
    return os << c.name;
}

class PainterShapes : public PainterTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(PainterShapes, FillsTheExpectedPixels) {
    const ShapeCase& shape = GetParam();
    SurfacePtr frame = draw(shape.draw);
    ASSERT_TRUE(frame);
    for (const Probe& probe : shape.probes) {
        Rgb got = pixelAt(frame.get(), probe.x, probe.y);
        EXPECT_TRUE(got.near(probe.expected, 4))
            << "at (" << probe.x << ", " << probe.y << ") got " << got << ", expected " << probe.expected;
    }
}

// Initialised from the colours above, which works because globals of one file are set up from top
// to bottom; keep these below them.
const Rgb bg = Rgb::of(kBackground), red = Rgb::of(kRed), blue = Rgb::of(kBlue);

INSTANTIATE_TEST_SUITE_P(
    Shapes, PainterShapes,
    ::testing::Values(
        ShapeCase{"rect", [](Painter& p) { p.fillRect({100, 200, 300, 100}, kRed); },
                  {{250, 250, red}, {102, 202, red}, {97, 250, bg}, {250, 303, bg}}},
        ShapeCase{"roundedRectCutsItsCorners",
                  [](Painter& p) { p.fillRoundedRect({100, 100, 400, 400}, 100, kRed); },
                  {{300, 300, red}, {103, 103, bg}, {496, 496, bg}, {102, 300, red}, {300, 102, red}}},
        ShapeCase{"strokeRoundedRectLeavesTheInsideOpen",
                  [](Painter& p) { p.strokeRoundedRect({100, 100, 400, 400}, 40, 20, kRed); },
                  {{300, 300, bg}, {300, 100, red}, {100, 300, red}, {300, 125, bg}, {300, 75, bg}}},
        ShapeCase{"circle",
                  [](Painter& p) { p.fillCircle({540, 960}, 200, kBlue); },
                  {{540, 960, blue}, {540 + 190, 960, blue}, {540 + 210, 960, bg}, {540 + 150, 960 + 150, bg}}},
        ShapeCase{"ringIsHollow",
                  [](Painter& p) { p.strokeCircle({540, 960}, 200, 30, kBlue); },
                  {{540, 960, bg}, {740, 960, blue}, {540, 760, blue}, {540, 960 + 230, bg}}},
        ShapeCase{"ellipseTurned",
                  [](Painter& p) { p.fillEllipse({540, 960}, {300, 60}, kRed, 90.0f); },
                  {{540, 960 + 280, red}, {540 + 200, 960, bg}, {540 + 50, 960, red}}},
        ShapeCase{"triangle",
                  [](Painter& p) { p.fillTriangle({100, 500}, {500, 500}, {300, 100}, kRed); },
                  {{300, 400, red}, {120, 150, bg}, {480, 150, bg}}},
        ShapeCase{"starHasTipsAndNotches",
                  [](Painter& p) { p.fillStar({540, 960}, 300, kRed, 0.4f); },
                  // First tip straight up; between two tips, beyond the inner radius, is empty.
                  {{540, 960, red}, {540, 960 - 280, red}, {540 + 170, 960 - 235, bg}}},
        ShapeCase{"thickLineHasItsThickness",
                  [](Painter& p) { p.line({100, 500}, {900, 500}, 20, kRed, LineCap::Butt); },
                  {{500, 500, red}, {500, 508, red}, {500, 514, bg}, {95, 500, bg}}},
        ShapeCase{"roundCapsReachPastTheEnds",
                  [](Painter& p) { p.line({100, 500}, {900, 500}, 40, kRed, LineCap::Round); },
                  {{90, 500, red}, {910, 500, red}, {75, 500, bg}}},
        ShapeCase{"pieCoversItsSweepOnly",
                  [](Painter& p) { p.fillPie({540, 960}, 200, 0.0f, 90.0f, kRed); },
                  // Clockwise on screen from +x: the lower right quarter.
                  {{540 + 100, 960 + 100, red}, {540 - 100, 960 + 100, bg}, {540 + 100, 960 - 100, bg}}},
        ShapeCase{"laterShapesCoverEarlierOnes",
                  [](Painter& p) {
                      p.fillRect({100, 100, 400, 400}, kRed);
                      p.fillCircle({300, 300}, 50, kBlue);
                  },
                  {{300, 300, blue}, {150, 150, red}}}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

TEST_F(PainterTest, VerticalAndHorizontalGradientsRunBetweenTheirColours) {
    SurfacePtr frame = draw([](Painter& p) {
        p.fillGradientRect({0, 0, 1080, 960}, kRed, kBlue);
        p.fillGradientRoundedRect({0, 960, 1080, 960}, 60, kRed, kBlue, GradientDirection::Horizontal);
    });
    EXPECT_TRUE(pixelAt(frame.get(), 540, 2).near(red, 6));
    EXPECT_TRUE(pixelAt(frame.get(), 540, 957).near(blue, 6));
    EXPECT_TRUE(pixelAt(frame.get(), 540, 480).near(Rgb::of(Color::lerp(kRed, kBlue, 0.5f)), 6));
    // 70 / 1080 of the way across, the colour has moved about 6 percent of the 176 between the red
    // values 0xE0 and 0x30, some 11 steps; hence 12 here and 6 above. The same holds 70 from the
    // right edge.
    EXPECT_TRUE(pixelAt(frame.get(), 70, 1440).near(red, 12));
    EXPECT_TRUE(pixelAt(frame.get(), 1010, 1440).near(blue, 12));
    EXPECT_TRUE(pixelAt(frame.get(), 2, 962).near(bg, 4)) << "rounded corner";
}

TEST_F(PainterTest, ClipsNestAndPopBack) {
    SurfacePtr frame = draw([](Painter& p) {
        p.pushClip({100, 100, 400, 400});
        p.pushClip({300, 300, 400, 400});  // intersects to 300..500
        p.fillRect({0, 0, 1080, 1920}, kRed);
        p.popClip();
        p.fillCircle({150, 150}, 20, kBlue);  // inside the outer clip only
        p.fillCircle({800, 800}, 20, kBlue);  // outside every clip
        p.popClip();
        p.fillCircle({900, 1500}, 20, kBlue);  // no clip any more
    });
    EXPECT_TRUE(pixelAt(frame.get(), 400, 400).near(red, 4));
    EXPECT_TRUE(pixelAt(frame.get(), 250, 400).near(bg, 4));
    // Inside the second rectangle, which reaches to 700, but outside the first: this pixel would
    // be red if the inner clip replaced the outer one.
    EXPECT_TRUE(pixelAt(frame.get(), 600, 600).near(bg, 4));
    EXPECT_TRUE(pixelAt(frame.get(), 150, 150).near(blue, 4));
    EXPECT_TRUE(pixelAt(frame.get(), 800, 800).near(bg, 4));
    EXPECT_TRUE(pixelAt(frame.get(), 900, 1500).near(blue, 4));
}

// A batch sends the triangles of shapes that follow one another in one draw call, and the picture
// is the same, pixel for pixel, as shape by shape: overlapping translucent shapes still blend in
// their order. A texture copy or a clip change in between closes the batch.
TEST_F(PainterTest, ABatchDrawsFollowingShapesInOneCallAndLooksTheSame) {
    SDL_Texture* texture =
        SDL_CreateTexture(target.sdl(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 4, 4);
    ASSERT_NE(texture, nullptr);
    const std::vector<uint32_t> white(16, 0xFFFFFFFFu);
    // The last argument is the length of a row in bytes: 4 pixels of 4 bytes.
    SDL_UpdateTexture(texture, nullptr, white.data(), 16);
    struct Run {
        const char* name;
        bool batched;
        uint64_t calls;
    };
    // Five shapes, partly translucent and overlapping, so a changed order would change the
    // picture. With breaks, a texture copy and a clip change fall between them.
    auto shapes = [texture](Painter& p, bool breaks) {
        p.fillRect({100, 100, 600, 600}, kRed);
        p.fillCircle({400, 400}, 250, kBlue.withAlpha(0.5f));
        p.fillSoftCircle({500, 500}, 200, 120, Colors::White.withAlpha(0.4f));
        if (breaks) p.drawTexture(texture, {600, 600, 100, 100}, kBlue);
        p.fillStar({300, 800}, 120, kRed.withAlpha(0.7f));
        if (breaks) p.pushClip({0, 0, 1080, 1000});
        p.fillRoundedRect({200, 700, 500, 200}, 40, kBlue.withAlpha(0.6f));
        if (breaks) p.popClip();
    };
    for (bool breaks : {false, true}) {
        SCOPED_TRACE(breaks ? "with a texture and a clip between" : "shapes only");
        Painter& p = target.painter();
        // drawCalls is a running total, so each picture is counted as a difference.
        uint64_t before = p.drawCalls();
        SurfacePtr oneByOne = draw([&](Painter& painter) { shapes(painter, breaks); });
        const uint64_t unbatchedCalls = p.drawCalls() - before;
        before = p.drawCalls();
        SurfacePtr batched = draw([&](Painter& painter) {
            // The scope ends with the lambda, before draw reads the pixels, so the collected
            // triangles have been sent by then.
            Painter::BatchScope batch(painter);
            shapes(painter, breaks);
        });
        const uint64_t batchedCalls = p.drawCalls() - before;
        // Unbatched, each of the five shapes costs one call and the texture copy one more;
        // changing the clip costs none.
        EXPECT_EQ(unbatchedCalls, breaks ? 6u : 5u);
        // Shapes only: one call. With breaks: the shapes before the texture, the texture, the
        // star (the clip changes after it), the rounded rectangle inside the clip.
        EXPECT_EQ(batchedCalls, breaks ? 4u : 1u);
        ASSERT_TRUE(oneByOne && batched);
        // Needed before memcmp, which reads as many bytes from the first picture as the second one
        // has.
        ASSERT_EQ(oneByOne->h * oneByOne->pitch, batched->h * batched->pitch);
        EXPECT_EQ(
            std::memcmp(oneByOne->pixels, batched->pixels, static_cast<size_t>(batched->h * batched->pitch)),
            0);
    }
    // A texture belongs to its renderer, so it is destroyed while target still exists.
    SDL_DestroyTexture(texture);
}

TEST_F(PainterTest, TintsMultiplyAndAlphaDims) {
    SurfacePtr frame = draw([](Painter& p) {
        p.clear(Palette::Black);
        p.pushAlpha(0.5f);
        p.fillRect({0, 0, 500, 500}, Palette::White);
        // The tint multiplies with the alpha pushed before: white times red at 0.5 over black
        // gives 255 * 0.5, about 128, in the red channel and 0 in the others.
        p.pushTint(Color{1.0f, 0.0f, 0.0f, 1.0f});
        p.fillRect({600, 0, 400, 500}, Palette::White);  // red at half strength
        p.popTint();
        p.popAlpha();
        p.fillRect({0, 600, 500, 500}, Palette::White);  // untinted again
    });
    EXPECT_TRUE(pixelAt(frame.get(), 250, 250).near({128, 128, 128}, 3));
    EXPECT_TRUE(pixelAt(frame.get(), 800, 250).near({128, 0, 0}, 3));
    EXPECT_TRUE(pixelAt(frame.get(), 250, 800).near({255, 255, 255}, 2));
}

TEST_F(PainterTest, TransformsCompose) {
    SurfacePtr frame = draw([](Painter& p) {
        // The scope opened last applies to the point first: (50, 50) is scaled to (100, 100) and
        // then moved to (600, 1100). With the two lines swapped the offset would be doubled as
        // well, to (1000, 2000).
        Painter::TransformScope move(p, Affine2::translation({500, 1000}));
        Painter::TransformScope grow(p, Affine2::scaling({2, 2}));
        p.fillRect({0, 0, 50, 50}, kRed);  // lands on 500..600 x 1000..1100
    });
    EXPECT_TRUE(pixelAt(frame.get(), 590, 1090).near(red, 4));
    EXPECT_TRUE(pixelAt(frame.get(), 40, 40).near(bg, 4));
    EXPECT_TRUE(pixelAt(frame.get(), 610, 1050).near(bg, 4));
}

TEST_F(PainterTest, WorldDrawingFollowsTheMainCamera) {
    Engine engine;
    engine.scenes().add("World", [](Scene& scene) {
        GameObject& object = scene.createObject("Main Camera");
        object.setTag("MainCamera");
        object.addComponent<Camera>();
        object.transform().setPosition({2.0f, 1.0f});
    });
    engine.loadSceneNow("World");
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    SurfacePtr frame = draw([&](Painter& p) {
        p.pushWorld(*camera);
        p.fillCircle({2.0f, 1.0f}, 0.5f, kRed);       // the camera centre: the canvas centre
        p.fillRect({3.0f, 4.0f, 1.0f, 1.0f}, kBlue);  // y up: above and right of the centre
        p.popTransform();
    });
    EXPECT_TRUE(pixelAt(frame.get(), 540, 960).near(red, 4));
    // The radius of half a unit must end between 40 and 55 pixels from the centre, so the camera's
    // scale is checked too.
    EXPECT_TRUE(pixelAt(frame.get(), 540 + 40, 960).near(red, 4));
    EXPECT_TRUE(pixelAt(frame.get(), 540 + 55, 960).near(bg, 4));
    // The expected place comes from the camera itself, so drawing and worldToScreenPoint have to
    // agree. Canvas y grows downwards, hence the check below for a value under 960.
    Vec2 blueCentre = camera->worldToScreenPoint({3.5f, 4.5f});
    EXPECT_TRUE(
        pixelAt(frame.get(), static_cast<int>(blueCentre.x), static_cast<int>(blueCentre.y)).near(blue, 4));
    EXPECT_LT(blueCentre.y, 960.0f);
}

TEST_F(PainterTest, SoftShapesFadeOutwards) {
    SurfacePtr frame = draw([](Painter& p) {
        p.fillSoftCircle({300, 300}, 100, 80, kRed);
        p.dropShadow({600, 600, 300, 300}, 30, 40, {0, 20}, Palette::Black.withAlpha(1.0f));
    });
    EXPECT_TRUE(pixelAt(frame.get(), 300, 300).near(red, 4));
    // On the nominal radius the colour must be a mixture: neither the full red nor the plain
    // background.
    Rgb edge = pixelAt(frame.get(), 400, 300);
    EXPECT_FALSE(edge.near(red, 30));
    EXPECT_FALSE(edge.near(bg, 10));
    EXPECT_TRUE(pixelAt(frame.get(), 300, 460).near(bg, 3));
    // The offset of 20 moves the shadow to 620..920, so 770 is its middle, and 560 lies 60 above
    // its top, beyond the blur of 40.
    EXPECT_TRUE(pixelAt(frame.get(), 750, 770).near({0, 0, 0}, 4));  // shadow, pushed down
    EXPECT_TRUE(pixelAt(frame.get(), 750, 560).near(bg, 3));
}

TEST_F(PainterTest, TextIsDrawnAlignedInItsBoxAndMeasured) {
    Painter& p = target.painter();
    ASSERT_TRUE(p.textAvailable()) << "the DejaVu fonts are part of the build's dependencies";
    TextStyle style;
    style.size = 120;
    style.bold = true;
    style.color = Palette::White;
    Vec2 size = p.measureText("Ferrowin", style);
    EXPECT_GT(size.x, 400.0f);
    EXPECT_GT(size.y, 100.0f);
    EXPECT_GT(p.measureText("Ferrowin Ferrowin", style).x, size.x * 1.8f);

    style.align = TextAlign::Right;
    style.valign = TextVAlign::Bottom;
    SurfacePtr frame = draw([&](Painter& painter) {
        painter.drawText("Ferrowin", RectF{0, 0, 1000, 1000}, style);
    });
    // Ink only in the lower right corner of the box, where the text's own rectangle is.
    auto inkIn = [&](int x0, int y0, int x1, int y1) {
        // Samples every second pixel in both directions and counts the nearly white ones.
        // Half-covered pixels at the letters' edges may be left out, so the counts are compared
        // with 0 or a loose minimum.
        int count = 0;
        for (int y = y0; y < y1; y += 2)
            for (int x = x0; x < x1; x += 2)
                if (pixelAt(frame.get(), x, y).near({255, 255, 255}, 40)) ++count;
        return count;
    };
    EXPECT_GT(inkIn(1000 - static_cast<int>(size.x), 1000 - static_cast<int>(size.y), 1000, 1000), 200);
    // The 2 pixels of margin allow for the measured size being cut to whole pixels.
    EXPECT_EQ(inkIn(0, 0, 1000 - static_cast<int>(size.x) - 2, 1000), 0);
    EXPECT_EQ(inkIn(0, 0, 1000, 1000 - static_cast<int>(size.y) - 2), 0);
    EXPECT_EQ(inkIn(1002, 0, 1080, 1920), 0);
}

TEST_F(PainterTest, TextTexturesAreCachedAndTheLeastRecentlyUsedGoFirst) {
    Painter& p = target.painter();
    if (!p.textAvailable()) GTEST_SKIP() << "no fonts";
    // Room for two texts. The same text drawn at two places takes one entry, so the position is
    // not part of what the cache looks up.
    p.setTextCacheCapacity(2);
    TextStyle style;
    draw([&](Painter& painter) {
        painter.drawText("one", Vec2{100, 100}, style);
        painter.drawText("one", Vec2{100, 300}, style);
    });
    EXPECT_EQ(p.cachedTextCount(), 1u);
    // Drawing "one" again leaves "two" as the oldest, so "three" pushes "two" out although "one"
    // was cached first.
    draw([&](Painter& painter) {
        painter.drawText("two", Vec2{100, 100}, style);
        painter.drawText("one", Vec2{100, 100}, style);  // "one" is now the most recent
        painter.drawText("three", Vec2{100, 100}, style);
    });
    EXPECT_EQ(p.cachedTextCount(), 2u);
    EXPECT_TRUE(p.hasCachedText("one", style));
    EXPECT_TRUE(p.hasCachedText("three", style));
    EXPECT_FALSE(p.hasCachedText("two", style));
}

TEST_F(PainterTest, AbsurdTextsAndShapesAreCutOrLeftOutAndDrawingGoesOn) {
    Painter& p = target.painter();
    if (!p.textAvailable()) GTEST_SKIP() << "no fonts";
    const std::string huge(10'000'000, 'x');
    TextStyle plain;
    EXPECT_EQ(p.measureText(huge, plain), p.measureText(std::string(TextCache::kMaxTextBytes, 'x'), plain))
        << "a text is cut to the limit before it reaches the fonts";
    TextStyle giant;
    giant.size = 1e9f;
    EXPECT_LT(p.measureText("Big", giant).y, 1.5f * TextCache::kMaxFontPixels) << "sizes are clamped";
    TextStyle wrapped;
    wrapped.wrapWidth = 600.0f;
    TextStyle broken;
    broken.size = NAN;
    broken.outline = INFINITY;
    SurfacePtr frame = draw([&](Painter& painter) {
        painter.drawText(huge, RectF{0, 0, 1080, 1920}, wrapped);  // its picture would be too large
        painter.drawText("NaN", Vec2{100, 1800}, broken);
        // This rectangle covers the whole canvas, and the circle after it covers the probed
        // points; painted, either would turn the probes below red.
        painter.fillRect({-1e38f, -1e38f, 2e38f, 2e38f}, kRed);
        painter.fillCircle({1e30f, 0.0f}, 1e30f, kRed);
        painter.fillRoundedRect({NAN, 0.0f, 10.0f, 10.0f}, 2.0f, kRed);
        painter.fillRect({100, 100, 50, 50}, kBlue);
    });
    EXPECT_TRUE(pixelAt(frame.get(), 540, 960).near(Rgb::of(kBackground), 3))
        << "neither the text nor the giants";
    EXPECT_TRUE(pixelAt(frame.get(), 1000, 1000).near(Rgb::of(kBackground), 3));
    EXPECT_TRUE(pixelAt(frame.get(), 125, 125).near(Rgb::of(kBlue), 3)) << "what follows is drawn";
}

}  // namespace

// Headings use the rounded display face when it is installed (fonts-comfortaa) and the bold face
// when it is not; body text stays DejaVu.
TEST(PainterFontsTest, HeadingsUseTheDisplayFaceOrFallBackToBold) {
    // Declared before the renderer so that it is destroyed after it: a software renderer draws
    // into this surface for as long as it lives.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGB888));
    RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    Painter painter(renderer.get());
    EXPECT_EQ(painter.displayFontPath(), Painter::kDisplayFont)
        << "fonts-comfortaa is in tools/debian-packages.txt";
    TextCache missing(renderer.get(), Painter::kRegularFont, Painter::kBoldFont, "/no/such/Display.ttf");
    EXPECT_EQ(missing.displayFontPath(), Painter::kBoldFont);
    TextCache::Key heading{.text = "Level Complete!", .size = 40, .bold = true, .display = true};
    // Differs in display only, so a difference in measured width can come only from the typeface.
    TextCache::Key plain = heading;
    plain.display = false;
    ASSERT_TRUE(missing.get(heading)) << "the fallback still draws";
    EXPECT_EQ(missing.measure(heading).x, missing.measure(plain).x) << "the same face when it falls back";
    TextCache installed(renderer.get(), Painter::kRegularFont, Painter::kBoldFont, Painter::kDisplayFont);
    EXPECT_NE(installed.measure(heading).x, installed.measure(plain).x) << "a face of its own";
}
