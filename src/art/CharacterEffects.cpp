/*
 * Draws the short effects that befall characters and props, and builds the lasting pile of bones.
 * Each effect function works out its whole picture from the progress `u` and from noise(), and
 * keeps nothing between frames, so a noise index has to give the same number throughout one
 * effect. Separate index ranges keep a particle's angle, speed and size independent of each other.
 * registerAll() ties the functions to their resource paths and has to run before the effects are
 * looked up.
 */
#include "art/CharacterEffects.hpp"

#include <algorithm>
#include <cmath>

#include "art/CartoonInk.hpp"
#include "art/Palette.hpp"
#include "core/PhysicsLayers.hpp"
#include "engine/Scene.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "render/EffectTemplates.hpp"
#include "render/Painter.hpp"
#include "render/ProceduralEffect.hpp"
#include "render/SpriteRenderer.hpp"

namespace {
constexpr float kPi = 3.14159265358979f;

// Eases from 0 to 1 with a gentle start and end. The clamp lets callers pass a stretch of time
// that has not begun or is over: at u = 0.4, (u - 0.55) / 0.45 is negative and counts as 0, so the
// fade stays at 1.
float smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Two rows of teeth snapping shut over a cloud of dust: the bite that eats a character.
void drawEaten(Painter& p, const ProceduralEffect& e) {
    const float u = e.progress();
    const float fade = 1.0f - smooth((u - 0.55f) / 0.45f);
    // The jaws are shut by u = 0.3. Each row moves from 0.55 to 0.10 off the middle, and its tips
    // reach 0.08 further in, so they stop 0.02 short of the middle.
    const float close = smooth(std::min(1.0f, u / 0.3f));
    p.fillSoftCircle({}, 0.6f + 0.5f * u, 0.5f, Palette::Smoke.withAlpha(0.6f * fade));
    for (float side : {-1.0f, 1.0f}) {
        const float y = side * (0.55f - 0.45f * close);
        for (int k = 0; k < 4; ++k) {
            const float x = -0.36f + 0.24f * static_cast<float>(k);
            const Vec2 tooth[] = {
                {x - 0.1f, y + side * 0.12f}, {x + 0.1f, y + side * 0.12f}, {x, y - side * 0.08f}};
            CartoonInk::polygon(p, tooth, Palette::Tooth.withAlpha(fade), 0.03f);
        }
    }
    for (int i = 0; i < 6; ++i) {
        const float a = 2.0f * kPi * (static_cast<float>(i) + e.noise(static_cast<uint32_t>(i))) / 6.0f;
        const float d = 0.3f + 0.6f * smooth(u);
        p.fillCircle({std::cos(a) * d, std::sin(a) * d}, 0.06f * fade,
                     Palette::Smoke.darker(0.2f).withAlpha(fade));
    }
}

// The pile is laid out for a sprite 1.2 wide and scaled by the width alone: a width of 2.4 doubles
// it, and the height has no effect.
void drawBones(Painter& p, const SpriteRenderer& s) {
    const float k = s.size.x / 1.2f;
    Painter::TransformScope scale(p, Affine2::scaling({k, k}));
    auto bone = [&](Vec2 c, float degrees, float length) {
        Painter::TransformScope turn(p, Affine2::translation(c) * Affine2::rotation(degrees));
        const Vec2 a{-length * 0.5f, 0.0f}, b{length * 0.5f, 0.0f};
        CartoonInk::limb(p, a, b, 0.1f, Palette::Bone, 0.03f);
        for (Vec2 end : {a, b})
            for (float dy : {-0.045f, 0.045f})
                CartoonInk::circle(p, end + Vec2{0.0f, dy}, 0.055f, Palette::Bone, 0.03f);
        // Paints the shaft again without ink, to cover the knobs' outlines where they cross it.
        p.line(a, b, 0.1f, Palette::Bone);
        p.line(a + Vec2{0.0f, 0.02f}, b + Vec2{0.0f, 0.02f}, 0.025f, Palette::White.withAlpha(0.6f));
    };
    bone({-0.22f, -0.2f}, 12.0f, 0.55f);
    bone({0.25f, -0.22f}, -20.0f, 0.5f);
    bone({0.02f, -0.12f}, 75.0f, 0.42f);
    // The skull on top, grinning.
    const Vec2 c{-0.02f, 0.06f};
    CartoonInk::circle(p, c, 0.22f, Palette::Bone);
    CartoonInk::ellipse(p, c + Vec2{0.0f, -0.17f}, {0.13f, 0.08f}, Palette::Bone, 0.0f, 0.03f);
    p.fillEllipse(c + Vec2{-0.07f, 0.0f}, {0.055f, 0.065f}, Palette::FigureInk);
    p.fillEllipse(c + Vec2{0.08f, 0.0f}, {0.055f, 0.065f}, Palette::FigureInk);
    const Vec2 nose[] = {c + Vec2{-0.025f, -0.09f}, c + Vec2{0.03f, -0.09f}, c + Vec2{0.0f, -0.05f}};
    p.fillPolygon(nose, Palette::FigureInk);
    for (int t = 0; t < 3; ++t)
        p.line(c + Vec2{-0.06f + 0.06f * t, -0.15f}, c + Vec2{-0.06f + 0.06f * t, -0.22f}, 0.018f,
               Palette::BoneShade.darker(0.3f));
    p.fillEllipse(c + Vec2{-0.09f, 0.12f}, {0.06f, 0.03f}, Palette::White.withAlpha(0.7f), 30.0f);
}

// The pile of bones left where a character was eaten: it falls to the floor and stays.
Prefab pileOfBones() {
    // The prefab holds a function that builds a new object in the scene it is given, so each pile
    // has a body and box of its own.
    return {"PileOfBones", [](Scene& scene) -> GameObject& {
                GameObject& o = scene.createObject("PileOfBones");
                o.setLayer(PhysicsLayers::IgnoreRaycast);
                auto& sprite = o.addComponent<SpriteRenderer>();
                sprite.size = {1.2f, 0.8f};
                sprite.offset = {0.0f, 0.08f};
                sprite.sortingOrder = 45;
                sprite.art = drawBones;
                auto& body = o.addComponent<Rigidbody2D>();
                // Keeps the pile upright as it falls, with the skull on top.
                body.setFreezeRotation(true);
                body.setMass(2.0f);
                auto& box = o.addComponent<BoxCollider2D>();
                // The box stands for the low heap, not the whole picture: 0.9 by 0.3 against the
                // sprite's 1.2 by 0.8.
                box.setSize({0.9f, 0.3f});
                box.setOffset({0.0f, -0.15f});
                return o;
            }};
}

void drawBubbles(Painter& p, const ProceduralEffect& e) {
    const float u = e.progress();
    for (uint32_t i = 0; i < 12; ++i) {
        const float start = e.noise(i) * 0.5f;
        // Each bubble lives for half of the effect, counted from its own start. One that starts at
        // 0.2 is half way through at u = 0.45, 0.9 units up, and is gone at 0.7. Scaling the
        // starts by 0.5 leaves the late ones time to finish.
        const float life = std::clamp((u - start) / 0.5f, 0.0f, 1.0f);
        if (life <= 0.0f || life >= 1.0f) continue;
        const float r = 0.05f + 0.08f * e.noise(20 + i);
        const Vec2 c{(e.noise(40 + i) - 0.5f) * 0.5f + 0.08f * std::sin(life * 8.0f + static_cast<float>(i)),
                     life * 1.8f};
        // Fades over the last 30% of the rise, so the bubble is already invisible when the loop
        // drops it at life = 1.
        const float alpha = 1.0f - smooth((life - 0.7f) / 0.3f);
        p.strokeCircle(c, r, 0.02f, Palette::Water.darker(0.2f).withAlpha(alpha));
        p.fillCircle(c, r * 0.9f, Palette::Bubble.withAlpha(0.5f * alpha));
        p.fillCircle(c + Vec2{-r * 0.35f, r * 0.35f}, r * 0.28f, Palette::White.withAlpha(alpha));
    }
}

// A comic "pow": a jagged burst with speed lines.
void drawImpact(Painter& p, const ProceduralEffect& e, Color core, Color rim) {
    const float u = e.progress();
    const float grow = smooth(std::min(1.0f, u * 3.0f));
    const float fade = 1.0f - smooth((u - 0.4f) / 0.6f);
    // The three stars share shape and angle, so their points line up and each larger one shows as
    // a rim round the next. At full size, from u = 1/3 on, the radii are 0.60, 0.52 and 0.30. The
    // largest goes first, or it would hide the others.
    p.fillStar({}, (0.25f + 0.35f * grow), CartoonInk::inkColor().withAlpha(fade), 0.55f, 8, 10.0f);
    p.fillStar({}, (0.21f + 0.31f * grow), rim.withAlpha(fade), 0.55f, 8, 10.0f);
    p.fillStar({}, (0.12f + 0.18f * grow), core.withAlpha(fade), 0.55f, 8, 10.0f);
    for (uint32_t i = 0; i < 8; ++i) {
        const float a = 2.0f * kPi * (static_cast<float>(i) + 0.5f + 0.3f * e.noise(i)) / 8.0f;
        // The speed lines keep a length of 0.18 while their inner ends move out from 0.35 to 0.85
        // with the burst.
        const float d0 = 0.35f + 0.5f * grow, d1 = d0 + 0.18f;
        p.line({std::cos(a) * d0, std::sin(a) * d0}, {std::cos(a) * d1, std::sin(a) * d1}, 0.04f,
               Palette::White.withAlpha(fade));
    }
}

void drawSpikeHit(Painter& p, const ProceduralEffect& e) {
    drawImpact(p, e, Palette::White, Palette::Gold);
}

// Rock dust and pebbles thrown out of a boulder's strike.
void drawRockHit(Painter& p, const ProceduralEffect& e) {
    // The burst goes first, so that the pebbles fly in front of it.
    drawImpact(p, e, Palette::White, Palette::RockLight);
    const float u = e.progress();
    for (uint32_t i = 0; i < 7; ++i) {
        const float a = kPi * (0.1f + 0.8f * e.noise(10 + i));
        const float speed = 1.2f + e.noise(20 + i);
        // The u * u term pulls the pebbles down as gravity would: one thrown straight up at a
        // speed of 1.7 peaks about 0.29 up at u = 0.34 and ends 0.8 below its start.
        const Vec2 c{std::cos(a) * speed * u, std::sin(a) * speed * u - 2.5f * u * u};
        CartoonInk::circle(p, c, 0.05f + 0.03f * e.noise(30 + i), Palette::Rock.withAlpha(1.0f - smooth(u)),
                           0.02f);
    }
}

// Splinters flying out of something a walking dinosaur broke.
void drawBreak(Painter& p, const ProceduralEffect& e) {
    const float u = e.progress();
    const float fade = 1.0f - smooth((u - 0.5f) / 0.5f);
    p.fillSoftCircle({}, 0.25f + 0.3f * u, 0.3f, Palette::White.withAlpha(0.6f * (1.0f - u)));
    for (uint32_t i = 0; i < 9; ++i) {
        const float a = 2.0f * kPi * (static_cast<float>(i) + e.noise(i)) / 9.0f;
        const float speed = 1.0f + 1.2f * e.noise(10 + i);
        const Vec2 c{std::cos(a) * speed * u, std::sin(a) * speed * u - 2.0f * u * u};
        // 57.3 turns the angle from radians into degrees. The splinter's point lies on +x, so it
        // sets out pointing the way it flies, then spins through 500 degrees over the effect.
        Painter::TransformScope turn(p, Affine2::translation(c) * Affine2::rotation(a * 57.3f + u * 500.0f));
        const Vec2 splinter[] = {{-0.1f, -0.025f}, {0.1f, 0.0f}, {-0.1f, 0.025f}};
        CartoonInk::polygon(p, splinter, (i % 2 ? Palette::Wood : Palette::Metal).withAlpha(fade), 0.018f);
    }
}
}  // namespace

// The bones are added as a prefab of their own because they need a body and a box; the other
// effects are just a drawing function wrapped by procedural().
void CharacterEffects::registerAll() {
    EffectTemplates::add(kEaten, EffectTemplates::procedural("Eaten", 0.7f, {1.8f, 1.8f}, drawEaten));
    EffectTemplates::add(kPileOfBones, pileOfBones());
    EffectTemplates::add(kBubbles, EffectTemplates::procedural("Bubbles", 2.2f, {1.2f, 2.4f}, drawBubbles));
    EffectTemplates::add(kSpikeHit,
                         EffectTemplates::procedural("SpikeHit", 0.45f, {1.6f, 1.6f}, drawSpikeHit));
    EffectTemplates::add(kRockHit, EffectTemplates::procedural("RockHit", 0.6f, {2.2f, 2.2f}, drawRockHit));
    EffectTemplates::add(kBreak,
                         EffectTemplates::procedural("BreakSomething", 0.6f, {2.2f, 2.2f}, drawBreak));
}
