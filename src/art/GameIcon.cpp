#include "art/GameIcon.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "art/Palette.hpp"
#include "render/Color.hpp"
#include "render/OffscreenPicture.hpp"
#include "render/Painter.hpp"
#include "render/ScreenCapture.hpp"
#include "render/ShapePath.hpp"

namespace {

constexpr float kPi = 3.14159265358979f;

// The layout, in units of the 512-unit square.
constexpr float kTileRadius = 110.0f;
constexpr Vec2 kDropCentre{250.0f, 274.0f};
constexpr float kDropHalfHeight = 186.0f;   // from the centre to the point and to the bottom
constexpr float kDropWidth = 192.0f;        // the teardrop's widest half-width is 0.75 of this
constexpr Vec2 kPinCentre{250.0f, 292.0f};  // where the pin crosses the drop; water above, lava below
constexpr float kPinDegrees = -12.0f;       // rising to the right on screen
constexpr float kPinBack = -176.0f;         // along the pin from its centre: the back of the bar
constexpr float kPinTip = -204.0f;          // the point
constexpr float kPinHeadAt = 150.0f;

// A point along the pin, `across` units to its upper side.
Vec2 along(float distance, float across = 0.0f) {
    const float r = kPinDegrees * kPi / 180.0f;
    const Vec2 u{std::cos(r), std::sin(r)};
    const Vec2 n{u.y, -u.x};  // pointing up on screen
    return kPinCentre + u * distance + n * across;
}

Vec2 pinNormalUp() {
    return along(0.0f, 1.0f) - kPinCentre;
}

// The teardrop curve with its point up: t = 0 is the point, pi the bottom; t runs down the right
// side first. `inset` moves the point that far towards `inner`.
Vec2 dropPoint(float t, float inset = 0.0f, Vec2 inner = kDropCentre) {
    const Vec2 p =
        kDropCentre + Vec2{kDropWidth * std::sin(t) * std::sin(t / 2.0f), -kDropHalfHeight * std::cos(t)};
    if (inset == 0.0f) return p;
    return p + (inner - p).normalized() * inset;
}

std::vector<Vec2> dropArc(float fromTurns, float toTurns, float inset, Vec2 inner) {
    std::vector<Vec2> points;
    constexpr int kSteps = 24;
    for (int i = 0; i <= kSteps; ++i) {
        const float t = 2.0f * kPi * (fromTurns + (toTurns - fromTurns) * static_cast<float>(i) / kSteps);
        points.push_back(dropPoint(t, inset, inner));
    }
    return points;
}

}  // namespace

GameIcon::Look GameIcon::lookFor(float size) {
    const float px = kDesign / std::max(size, 1.0f);  // design units per pixel
    // Thick enough lines and a big enough head to survive 16 pixels; cartoon proportions above.
    return {size >= 48.0f, std::max(14.0f, 0.9f * px), std::max(25.0f, 0.85f * px),
            std::max(64.0f, 2.4f * px)};
}

std::vector<Vec2> GameIcon::dropOutline() {
    std::vector<Vec2> points;
    constexpr int kSteps = 96;
    for (int i = 0; i < kSteps; ++i) points.push_back(dropPoint(2.0f * kPi * static_cast<float>(i) / kSteps));
    return points;
}

RectF GameIcon::tileRect(const Look& look) {
    // Small icons use the whole square; large ones keep the usual margin of desktop icons.
    return look.detailed ? RectF{24.0f, 24.0f, 464.0f, 464.0f} : RectF{8.0f, 8.0f, 496.0f, 496.0f};
}

void GameIcon::tile(Painter& p, const Look& look) {
    const RectF tile = tileRect(look);
    p.fillGradientRoundedRect(tile, kTileRadius, Palette::SkyTop, Palette::SkyBottom);
    if (look.detailed) {
        // A soft sunburst behind the drop, as on the win screen; short enough to stay on the tile.
        const Vec2 hub = kDropCentre + Vec2{0.0f, -10.0f};
        for (int ray = 0; ray < 12; ++ray)
            p.fillPie(hub, 216.0f, ray * 30.0f, 13.0f, Palette::Cream.withAlpha(0.5f));
        p.fillSoftCircle(hub, 170.0f, 90.0f, Palette::Cream.withAlpha(0.85f));
    }
    if (!look.detailed) return;  // a rim would only blur the edge of a small icon
    const float rim = 14.0f;
    p.strokeRoundedRect(tile.inflated(-rim / 2), kTileRadius - rim / 2, rim, Palette::PanelEdge);
}

void GameIcon::drop(Painter& p, const Look& look) {
    const std::vector<Vec2> outline = dropOutline();
    const Vec2 up = pinNormalUp();
    const std::vector<Vec2> water = ShapePath::clippedToHalfPlane(outline, kPinCentre, up);
    const std::vector<Vec2> lava = ShapePath::clippedToHalfPlane(outline, kPinCentre, up * -1.0f);

    p.fillPolygon(lava, Palette::Lava);
    p.fillPolygon(water, Palette::Water);
    if (look.detailed) {
        // Lava: darker at the bottom, hot glowing blobs in it.
        const Vec2 lavaHeart = kDropCentre + Vec2{0.0f, 60.0f};
        p.polyline(dropArc(0.33f, 0.67f, 24.0f, lavaHeart), 30.0f, Palette::LavaDark.withAlpha(0.7f));
        p.fillCircle(kDropCentre + Vec2{-70.0f, 64.0f}, 22.0f, Palette::LavaGlow);
        p.fillCircle(kDropCentre + Vec2{54.0f, 100.0f}, 15.0f, Palette::LavaGlow);
        p.fillCircle(kDropCentre + Vec2{-6.0f, 128.0f}, 10.0f, Palette::FlameCore);
        p.fillCircle(kDropCentre + Vec2{100.0f, 46.0f}, 9.0f, Palette::FlameCore);
        // Water: a shine down the left side and a few bubbles.
        p.polyline(dropArc(0.8f, 0.93f, 30.0f, kDropCentre), 22.0f, Palette::WaterLight);
        p.fillCircle(dropPoint(2.0f * kPi * 0.955f, 30.0f), 11.0f, Palette::White.withAlpha(0.9f));
        p.fillCircle(kDropCentre + Vec2{40.0f, -62.0f}, 16.0f, Palette::WaterLight.withAlpha(0.85f));
        p.fillCircle(kDropCentre + Vec2{78.0f, -30.0f}, 9.0f, Palette::WaterLight.withAlpha(0.85f));
    } else {
        // One shine still reads at small sizes.
        p.fillCircle(kDropCentre + Vec2{-50.0f, -40.0f}, 30.0f, Palette::WaterLight);
    }
    p.polyline(outline, look.outline, Palette::Ink, true);
}

void GameIcon::pin(Painter& p, const Look& look) {
    const float o = look.outline, half = look.pinHalf, radius = look.headRadius;
    const Vec2 head = along(kPinHeadAt);
    const std::vector<Vec2> bar{along(kPinTip), along(kPinBack, half), along(kPinHeadAt, half),
                                along(kPinHeadAt, -half), along(kPinBack, -half)};
    if (look.detailed) p.fillSoftCircle(head + Vec2{8.0f, 18.0f}, radius + 6.0f, 18.0f, Palette::Shadow);
    // The dark line round the whole pin first, then the gold over it.
    p.polyline(bar, o * 2.0f, Palette::Ink, true);
    p.fillCircle(head, radius + o, Palette::Ink);
    p.fillPolygon(bar, Palette::GoldDark);
    const std::vector<Vec2> lit{along(kPinTip + half * 0.6f, half * 0.12f), along(kPinBack, half * 0.84f),
                                along(kPinHeadAt, half * 0.84f), along(kPinHeadAt, half * 0.08f),
                                along(kPinBack, half * 0.08f)};
    p.fillPolygon(lit, Palette::Gold);
    p.fillRadialGradientCircle(head, radius, Palette::Gold.lighter(0.45f), Palette::PinHead.darker(0.08f));
    if (look.detailed) {
        p.line(along(kPinBack + 24.0f, half * 0.46f), along(kPinHeadAt - 72.0f, half * 0.46f), 8.0f,
               Palette::White.withAlpha(0.75f));
        p.fillEllipse(head + Vec2{-20.0f, -24.0f}, {22.0f, 13.0f}, Palette::White.withAlpha(0.85f), -35.0f);
        p.fillStar(head + Vec2{40.0f, -70.0f}, 26.0f, Palette::White, 0.3f, 4);
    } else {
        p.fillCircle(head + Vec2{-radius * 0.3f, -radius * 0.32f}, radius * 0.28f,
                     Palette::White.withAlpha(0.85f));
    }
}

void GameIcon::splashes(Painter& p, const Look& look) {
    if (!look.detailed) return;
    const float o = look.outline * 0.7f;
    struct Splash {
        Vec2 at;
        float radius;
        Color color;
    };
    const Splash splashes[] = {{{102.0f, 160.0f}, 20.0f, Palette::Water},
                               {{134.0f, 112.0f}, 12.0f, Palette::Water},
                               {{88.0f, 424.0f}, 14.0f, Palette::Lava},
                               {{424.0f, 420.0f}, 19.0f, Palette::Lava}};
    for (const Splash& s : splashes) {
        p.fillCircle(s.at, s.radius + o, Palette::Ink);
        p.fillCircle(s.at, s.radius, s.color);
        p.fillCircle(s.at + Vec2{-s.radius * 0.35f, -s.radius * 0.35f}, s.radius * 0.3f,
                     Palette::White.withAlpha(0.8f));
    }
}

void GameIcon::draw(Painter& p, float size) {
    const Look look = lookFor(size);
    Painter::TransformScope scale(p, Affine2::scaling({size / kDesign, size / kDesign}));
    tile(p, look);
    splashes(p, look);
    // Small icons have no margin to spare: the emblem grows into the tile a little.
    const float grow = look.detailed ? 1.0f : 1.06f;
    const Vec2 middle{256.0f, 280.0f};
    Painter::TransformScope emblem(p, Affine2::translation(middle) * Affine2::scaling({grow, grow}) *
                                          Affine2::translation(middle * -1.0f));
    drop(p, look);
    pin(p, look);
}

SurfacePtr GameIcon::render(int size) {
    size = std::clamp(size, kMinSize, kMaxSize);
    const float s = static_cast<float>(size);
    // The background is the tile's edge colour, so that its soft edge blends into the right colour.
    return OffscreenPicture::draw(
        size, size, Palette::SkyBottom, [s](Painter& p) { draw(p, s); },
        [s](Painter& p) {
            Painter::TransformScope scale(p, Affine2::scaling({s / kDesign, s / kDesign}));
            p.fillRoundedRect(tileRect(lookFor(s)), kTileRadius, Palette::White);
        });
}

bool GameIcon::writePng(int size, const std::filesystem::path& file, std::string& error) {
    if (size < kMinSize || size > kMaxSize) {
        error = "the icon size must be a whole number of pixels from " + std::to_string(kMinSize) + " to " +
                std::to_string(kMaxSize) + ", not " + std::to_string(size);
        return false;
    }
    SurfacePtr picture;
    try {
        picture = render(size);
    } catch (const std::runtime_error& e) {
        error = e.what();
        return false;
    }
    return ScreenCapture::savePNG(picture.get(), file.string(), &error);
}
