/*
 * Draws the fire, the smoke puff and the magic hit, and registers them by resource path. The fire
 * runs on elapsed() and repeats its own cycles, while the puff and the hit play once along
 * progress(). Nothing is stored between frames, so a noise index has to give the same number for
 * as long as an effect lives. registerAll() adds the character effects too, so one call sets up
 * both groups.
 */
#include "art/GameEffects.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/CharacterEffects.hpp"
#include "art/Palette.hpp"
#include "render/EffectTemplates.hpp"
#include "render/Painter.hpp"
#include "render/ProceduralEffect.hpp"

namespace {
constexpr float kPi = 3.14159265358979f;

// A teardrop flame standing on `base`, its tip bent sideways by `sway` (units at the tip).
std::vector<Vec2> flameOutline(Vec2 base, float halfWidth, float height, float sway) {
    constexpr int kSegments = 28;
    std::vector<Vec2> out;
    out.reserve(kSegments);
    for (int i = 0; i < kSegments; ++i) {
        float t = 2.0f * kPi * static_cast<float>(i) / kSegments;
        // Tip at t = 0, round bottom at t = pi.
        float across = std::sin(t) * std::pow(std::fabs(std::sin(t * 0.5f)), 1.3f);
        float up = (std::cos(t) + 1.0f) * 0.5f;  // 0 at the bottom, 1 at the tip
        float y = base.y + up * height;
        // The sway grows with the square of the height: half way up the flame bends by a quarter
        // of it, and the foot stays put. The flame is widest about 0.3 of the way up, at roughly
        // 0.9 of `halfWidth`.
        float x = base.x + across * halfWidth * 1.25f + sway * up * up;
        out.push_back({x, y});
    }
    return out;
}

// There is no clamp here, so `t` must lie in 0 to 1: smooth(1.6) would give about -0.51. Callers
// that speed up the progress cap it with std::min first.
float smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

void drawFire(Painter& p, const ProceduralEffect& effect) {
    // The offset starts fires with different noise at different moments, so they do not flicker in
    // step.
    float t = effect.elapsed() + effect.noise(0) * 10.0f;
    const Vec2 base{0.0f, -0.7f};
    p.fillSoftCircle({0.0f, -0.25f}, 0.45f, 0.7f, Palette::Flame.withAlpha(0.35f));

    // Three tongues, each flickering on its own beat; the middle one is the tallest.
    struct Tongue {
        float x, width, height;
    };
    const Tongue tongues[] = {{-0.22f, 0.2f, 0.8f}, {0.24f, 0.19f, 0.75f}, {0.0f, 0.3f, 1.3f}};
    int k = 0;
    for (const Tongue& tongue : tongues) {
        float phase = effect.noise(static_cast<uint32_t>(10 + k)) * 6.28f;
        // The two sines add up to at most 0.2 either way, so a tongue stays between 0.8 and 1.2 of
        // its height.
        float flicker =
            1.0f + 0.13f * std::sin(t * 13.0f + phase) + 0.07f * std::sin(t * 23.0f + phase * 2.0f);
        float sway = 0.09f * std::sin(t * 6.5f + phase) + 0.04f * std::sin(t * 17.0f + phase);
        Vec2 at{base.x + tongue.x, base.y};
        float h = tongue.height * flicker;
        // Four flames are nested from the outside in. Each is smaller and stands a little higher
        // than the one before, which leaves a rim of that one showing, and it sways less because
        // its tip is lower.
        p.fillPolygon(flameOutline(at, tongue.width, h, sway), Palette::LavaDark.withAlpha(0.9f));
        p.fillPolygon(flameOutline(at + Vec2{0.0f, 0.03f}, tongue.width * 0.82f, h * 0.9f, sway * 0.9f),
                      Palette::Flame);
        p.fillPolygon(flameOutline(at + Vec2{0.0f, 0.05f}, tongue.width * 0.55f, h * 0.62f, sway * 0.7f),
                      Palette::LavaGlow);
        p.fillPolygon(flameOutline(at + Vec2{0.0f, 0.07f}, tongue.width * 0.3f, h * 0.35f, sway * 0.5f),
                      Palette::FlameCore);
        ++k;
    }
    // Embers rise, drift and fade, each on its own cycle.
    for (uint32_t i = 0; i < 6; ++i) {
        float period = 0.9f + effect.noise(20 + i) * 0.8f;
        // Runs from 0 to 1 and starts again. With a period of 1.2 and a shifted time of 3.0 the
        // remainder is 0.6, so life is 0.5 and the ember is half faded. It has faded out by the
        // time it jumps back down, so the jump does not show.
        float life = std::fmod(t + effect.noise(30 + i) * period, period) / period;
        float x = (effect.noise(40 + i) - 0.5f) * 0.7f + 0.12f * std::sin(t * 3.0f + static_cast<float>(i));
        float y = base.y + 0.4f + life * 1.3f;
        float r = 0.045f * (1.0f - life) + 0.01f;
        p.fillCircle({x, y}, r, Palette::FlameCore.withAlpha(1.0f - life));
    }
}

void drawSmokePuff(Painter& p, const ProceduralEffect& effect) {
    float u = effect.progress();
    // The cloud is full grown at u = 0.625; after that it only drifts up and fades.
    float grow = smooth(std::min(1.0f, u * 1.6f));
    float fade = 1.0f - smooth(u);
    // A brief white flash at the start.
    if (u < 0.25f)
        p.fillSoftCircle({}, 0.35f + u * 1.2f, 0.5f, Colors::White.withAlpha(0.7f * (1.0f - u * 4.0f)));
    constexpr uint32_t kPuffs = 8;
    struct Puff {
        Vec2 c;
        float r;
    };
    // Worked out once and kept, because the three passes below must draw the same puffs.
    Puff puffs[kPuffs];
    for (uint32_t i = 0; i < kPuffs; ++i) {
        float angle = 2.0f * kPi * (static_cast<float>(i) + effect.noise(50 + i) * 0.5f) / kPuffs;
        float distance = (0.25f + 0.4f * effect.noise(60 + i)) * grow + 0.05f;
        puffs[i] = {{std::cos(angle) * distance, std::sin(angle) * distance + 0.25f * u},
                    (0.2f + 0.16f * effect.noise(70 + i)) * (0.5f + 0.7f * grow)};
    }
    // Layer by layer, so the puffs merge into one cloud instead of showing each other's edges.
    for (const Puff& puff : puffs)
        p.fillSoftCircle(puff.c + Vec2{0.0f, -puff.r * 0.15f}, puff.r, puff.r * 0.3f,
                         Palette::StoneDark.withAlpha(0.3f * fade));
    for (const Puff& puff : puffs)
        p.fillSoftCircle(puff.c, puff.r * 0.95f, puff.r * 0.25f, Palette::Smoke.withAlpha(0.8f * fade));
    for (const Puff& puff : puffs)
        p.fillSoftCircle(puff.c + Vec2{-puff.r * 0.25f, puff.r * 0.3f}, puff.r * 0.45f, puff.r * 0.4f,
                         Palette::Cream.withAlpha(0.45f * fade));
}

void drawMagicHit(Painter& p, const ProceduralEffect& effect) {
    float u = effect.progress();
    float fade = 1.0f - smooth(u);
    // Flash, shock ring and the sparkles thrown out of it.
    p.fillSoftCircle({}, 0.3f + 0.4f * u, 0.6f,
                     Palette::MagicLight.withAlpha(0.9f * std::max(0.0f, 1.0f - u * 2.5f)));
    // The ring reaches its full radius of 0.9 at about u = 0.71. Its line thins from 0.13 to 0.01
    // as it fades.
    float ring = 0.25f + 0.65f * smooth(std::min(1.0f, u * 1.4f));
    p.strokeCircle({}, ring, 0.12f * fade + 0.01f, Palette::Magic.withAlpha(0.9f * fade));
    p.strokeCircle({}, ring * 0.8f, 0.05f * fade + 0.005f, Palette::MagicLight.withAlpha(0.7f * fade));
    constexpr uint32_t kSparkles = 10;
    for (uint32_t i = 0; i < kSparkles; ++i) {
        float angle = 2.0f * kPi * (static_cast<float>(i) + effect.noise(80 + i) * 0.6f) / kSparkles;
        float speed = 0.5f + 0.5f * effect.noise(90 + i);
        // The sparkles slow down as they fly and stop at about u = 0.83; the 0.1 keeps them off
        // the very centre at the start.
        float d = speed * smooth(std::min(1.0f, u * 1.2f)) + 0.1f;
        Vec2 c{std::cos(angle) * d, std::sin(angle) * d};
        float size = (0.13f + 0.1f * effect.noise(100 + i)) * (1.0f - u * 0.6f);
        Color color =
            (i % 3 == 0) ? Palette::Gold : (i % 3 == 1 ? Palette::MagicLight : Palette::Magic.lighter(0.3f));
        // Each four-pointed star makes half a turn over the effect, and the 20 degrees per index
        // keep neighbours from turning in line.
        p.fillStar(c, size, color.withAlpha(fade), 0.35f, 4, u * 180.0f + static_cast<float>(i) * 20.0f);
    }
}
}  // namespace

void GameEffects::registerAll() {
    EffectTemplates::add(kFire, EffectTemplates::procedural("Fire_B", 0.0f, {1.1f, 1.6f}, drawFire));
    EffectTemplates::add(
        kSmokePuff, EffectTemplates::procedural("CFX3_Hit_SmokePuff", 1.1f, {2.0f, 2.0f}, drawSmokePuff));
    EffectTemplates::add(kMagicHit,
                         EffectTemplates::procedural("CFX4 Magic Hit", 0.8f, {2.2f, 2.2f}, drawMagicHit));
    CharacterEffects::registerAll();
}
