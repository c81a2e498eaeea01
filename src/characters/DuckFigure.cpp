/*
 * Paints a cartoon duck at each call from two sources: the clip and skin its skeleton reports, and
 * a clock shifted by the seed. art() hands out a closure around drawDuck, which first turns the
 * clip name into a mood and a few pose numbers, then paints from back to front under nested
 * transforms. Clips and skins are matched as plain strings, so the names dress() registers must
 * stay the ones that drawDuck and feathersOf compare against.
 */
#include "characters/DuckFigure.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art/CartoonFace.hpp"
#include "art/CartoonInk.hpp"
#include "art/FigureMotion.hpp"
#include "art/Palette.hpp"
#include "engine/Engine.hpp"
#include "engine/GameObject.hpp"
#include "engine/animation/SkeletonAnimation.hpp"
#include "render/Painter.hpp"

namespace {
constexpr float kPi = FigureMotion::kPi;
using FigureMotion::easeOutBack;
using FigureMotion::smoothOutline;
using FigureMotion::wave;
// Must stay equal to -DuckFigure::kFeetBelow, or the drawn feet leave the line the header gives
// for them.
constexpr float kFeetY = -0.5f;

struct Clip {
    const char* name;
    float seconds;
};
constexpr Clip kClips[] = {{"idle", 2.0f}, {"alarmed", 0.4f}, {"burned", 1.6f}, {"smashed", 0.5f}};
constexpr const char* kSkins[] = {"Brown", "Yellow", "White", "Green", "Burned"};

struct Feathers {
    Color body, light, wing, head;
};

// An unknown name falls through to brown. Green alone has a head in another colour than its body.
Feathers feathersOf(const std::string& skin) {
    if (skin == "Yellow")
        return {Palette::DuckYellow, Palette::DuckYellowLight, Palette::DuckYellow.darker(0.12f),
                Palette::DuckYellow};
    if (skin == "White")
        return {Palette::DuckWhite, Palette::White, Palette::DuckWhiteShade, Palette::DuckWhite};
    if (skin == "Green")
        return {Palette::DuckGreenLight.lighter(0.35f), Palette::White, Palette::DuckGreenLight.darker(0.1f),
                Palette::DuckGreen};
    if (skin == "Burned")
        return {Palette::Charred, Palette::CharredLight, Palette::Charred.darker(0.2f), Palette::Charred};
    return {Palette::DuckBrown, Palette::DuckBrownLight, Palette::DuckBrown.darker(0.18f),
            Palette::DuckBrown};
}

enum class Mood { Happy, Scared, Burned, Smashed };

void drawDuck(Painter& p, const SpriteRenderer& sprite, float seed) {
    const SkeletonAnimation* skeleton = sprite.getComponent<SkeletonAnimation>();
    const std::string animation = skeleton ? skeleton->currentAnimation() : std::string("idle");
    auto entry = skeleton ? skeleton->state().GetCurrent(0) : nullptr;
    const float t = entry ? entry->animationTime() : 0.0f;
    // Unlike t, this clock does not start again with each clip, and the seed shifts it: seeds 0
    // and 1 are five seconds apart, so two such ducks wag at different moments.
    const double life = (Engine::current() ? Engine::current()->clock().time : 0.0) + seed * 5.0;
    const float lifeT = static_cast<float>(life);
    const std::string skin = skeleton ? skeleton->skinName() : std::string("Brown");
    const Feathers f = feathersOf(skin == "default" ? "Brown" : skin);
    // Charring follows the skin, while the burned face and smoke follow the clip, so a burned duck
    // needs both set.
    const bool charred = skin == "Burned";

    Mood mood = Mood::Happy;
    float bob = 0.0f, shiver = 0.0f, wing = 0.0f, tail = 0.0f, headTilt = 0.0f, beakOpen = 0.0f;
    Vec2 squash{1.0f, 1.0f};
    if (animation == "alarmed") {
        mood = Mood::Scared;
        bob = 0.07f * std::fabs(wave(t, 0.8f));
        shiver = 0.012f * wave(t, 0.06f);
        wing = 35.0f + 30.0f * wave(t, 0.12f);
        tail = 12.0f * wave(t, 0.1f);
        beakOpen = 0.7f + 0.3f * std::fabs(wave(t, 0.4f));
        headTilt = 6.0f * wave(t, 0.2f);
    } else if (animation == "burned") {
        mood = Mood::Burned;
        wing = 10.0f;
        headTilt = -6.0f + 2.0f * wave(t, 1.6f);
        beakOpen = 0.35f;
    } else if (animation == "smashed") {
        mood = Mood::Smashed;
        // The clamp ends the squash 0.3 seconds into the clip: with squish at 1 the duck is 1.45
        // times as wide and 0.45 times as high.
        const float squish = easeOutBack(std::clamp(t / 0.3f, 0.0f, 1.0f));
        squash = {1.0f + 0.45f * squish, 1.0f - 0.55f * squish};
        wing = 60.0f;
    } else {
        const float b = wave(t, 2.0f);
        bob = 0.012f * b;
        squash = {1.0f + 0.01f * b, 1.0f - 0.012f * b};
        // The max lets the wag through only while the slower wave is positive, so the tail swishes
        // for a spell and then rests.
        tail = 10.0f * wave(lifeT, 0.9f) * std::max(0.0f, wave(lifeT, 4.0f));
        headTilt = 4.0f * wave(lifeT, 3.1f);
    }

    const Vec2 feet{0.0f, kFeetY};
    p.fillEllipse(feet + Vec2{0.02f, -0.01f}, {0.34f, 0.055f}, Palette::Shadow.withAlpha(0.22f));
    // Feet first: they stay on the ground while the duck hops.
    for (float x : {-0.1f, 0.12f}) {
        const Vec2 c = feet + Vec2{x, 0.035f};
        const Vec2 foot[] = {c + Vec2{-0.08f, 0.0f}, c + Vec2{0.11f, -0.005f}, c + Vec2{0.13f, 0.03f},
                             c + Vec2{0.02f, 0.06f}, c + Vec2{-0.06f, 0.05f}};
        CartoonInk::polygon(p, foot, charred ? Palette::Charred : Palette::Beak, 0.025f);
    }
    // Read from right to left: bring the feet to the origin, scale, then move back with hop and
    // shiver. Scaling about the feet keeps a crushed duck on the ground: the origin, 0.5 above
    // them, sinks to -0.5 + 0.5 * 0.45 = -0.275. The scope lasts to the end of the function, so
    // all that follows takes this pose.
    Painter::TransformScope pose(p, Affine2::translation(feet + Vec2{shiver, bob}) *
                                        Affine2::scaling(squash) * Affine2::translation(-feet));

    // Tail feathers, turned about their root.
    {
        const Vec2 root{-0.38f, -0.02f};
        // The surrounding braces end this turn before the body is drawn; without them the body
        // would swing with the tail.
        Painter::TransformScope turn(p, Affine2::translation(root) * Affine2::rotation(tail));
        const Vec2 tuft[] = {
            {0.05f, -0.12f}, {-0.14f, 0.02f}, {-0.2f, 0.14f}, {-0.06f, 0.1f}, {0.08f, 0.08f}};
        CartoonInk::polygon(p, tuft, f.body);
    }
    // The body: a shaded egg with a light belly.
    const Vec2 body{-0.02f, -0.13f};
    // This ellipse shows mainly as shade under the belly: the fill above it is smaller and raised,
    // leaving 0.04 free at the bottom (-0.33 against -0.29) and nothing at the top, where both
    // reach 0.33.
    CartoonInk::ellipse(p, body, {0.44f, 0.33f}, f.wing);
    p.fillEllipse(body + Vec2{0.0f, 0.02f}, {0.43f, 0.31f}, f.body);
    p.fillEllipse(body + Vec2{0.1f, -0.1f}, {0.28f, 0.17f}, f.light.withAlpha(0.8f), -10.0f);
    // The wing, lifted about its shoulder when the duck flaps.
    {
        const Vec2 shoulder{-0.02f, 0.0f};
        Painter::TransformScope flap(p, Affine2::translation(shoulder) * Affine2::rotation(wing));
        const Vec2 feather[] = {{0.06f, 0.03f},  {-0.12f, 0.04f},  {-0.3f, -0.04f}, {-0.34f, -0.12f},
                                {-0.2f, -0.16f}, {-0.02f, -0.12f}, {0.08f, -0.05f}};
        CartoonInk::polygon(p, feather, f.wing);
        p.line({-0.05f, -0.06f}, {-0.22f, -0.1f}, 0.022f, f.wing.darker(0.2f));
    }

    // The head, nodding about the neck.
    const Vec2 neck{0.16f, 0.08f};
    // Not closed off by braces like the tail and wing, so the beak, eyes, blush, stars and smoke
    // are placed from the middle of the head and nod with it. Without tilt that middle lies at
    // (0.2, 0.26).
    Painter::TransformScope head(
        p, Affine2::translation(neck) * Affine2::rotation(headTilt) * Affine2::translation({0.04f, 0.18f}));
    if (!charred) {
        const Vec2 tuft[] = {
            {-0.04f, 0.26f}, {-0.02f, 0.39f}, {0.04f, 0.28f}, {0.09f, 0.36f}, {0.09f, 0.24f}};
        CartoonInk::polygon(p, tuft, f.head, 0.025f);
    }
    CartoonInk::circle(p, {0.0f, 0.0f}, 0.29f, f.head);
    p.fillEllipse({-0.09f, 0.12f}, {0.1f, 0.055f}, Palette::White.withAlpha(0.35f), 30.0f);
    if (skin == "Green") p.fillEllipse({-0.02f, -0.24f}, {0.2f, 0.045f}, Palette::White.withAlpha(0.9f));

    // The beak: the lower half drops open in fright.
    const Color beak = charred ? Palette::CharredLight : Palette::Beak;
    {
        const Vec2 hinge{0.2f, -0.09f};
        // Fully open, the lower half turns down by 24 degrees; the burned duck's 0.35 gives 8.4.
        // It is drawn before the upper half, which covers the hinge.
        Painter::TransformScope jaw(p, Affine2::translation(hinge) * Affine2::rotation(-24.0f * beakOpen));
        CartoonInk::ellipse(p, {0.12f, -0.02f}, {0.15f, 0.05f}, beak.darker(0.15f), -6.0f, 0.028f);
    }
    CartoonInk::ellipse(p, {0.33f, -0.06f}, {0.17f, 0.075f}, beak, 4.0f, 0.028f);
    p.fillEllipse({0.34f, -0.03f}, {0.09f, 0.02f}, Palette::White.withAlpha(0.45f));

    const float open = CartoonFace::blink(life, seed);
    const Vec2 eyes[] = {{-0.06f, 0.07f}, {0.14f, 0.075f}};
    for (int i = 0; i < 2; ++i) {
        const Vec2 c = eyes[i];
        switch (mood) {
            case Mood::Happy:
            case Mood::Scared:
            case Mood::Burned: {
                CartoonFace::Eye e;
                e.centre = c;
                e.radii = mood == Mood::Scared ? Vec2{0.09f, 0.112f} : Vec2{0.082f, 0.102f};
                // Fright keeps the eyes at least 0.7 open, so a blink cannot shut them.
                e.open = mood == Mood::Scared ? std::max(open, 0.7f) : open;
                e.look = {0.35f, 0.1f};
                e.iris = mood == Mood::Burned ? Palette::FigureInk : Palette::FigureInk.lighter(0.1f);
                e.irisScale = mood == Mood::Happy ? 0.82f : 0.45f;
                CartoonFace::eye(p, e);
                if (mood == Mood::Scared)
                    CartoonFace::brow(p, c + Vec2{0.0f, 0.11f}, 0.07f, 0.03f, i == 1, Palette::FigureInk);
                break;
            }
            case Mood::Smashed:
                CartoonFace::crossedEye(p, c, 0.04f);
                break;
        }
    }
    if (mood == Mood::Happy) {
        CartoonFace::blush(p, {-0.12f, -0.08f}, {0.05f, 0.03f}, 0.45f);
        CartoonFace::blush(p, {0.2f, -0.1f}, {0.04f, 0.025f}, 0.4f);
    }
    if (mood == Mood::Scared)
        CartoonFace::sweatDrop(p, {-0.22f, 0.12f + 0.03f * std::sin(t * 14.0f)}, 0.055f);
    // Timed by life, not t: DuckScript plays the smashed clip without looping, and the stars have
    // to circle on after it ends.
    if (mood == Mood::Smashed) CartoonFace::dizzyStars(p, {0.0f, 0.3f}, {0.26f, 0.07f}, life);
    if (mood == Mood::Burned) CartoonFace::smoke(p, {0.0f, 0.26f}, life, 0.8f, seed);
}
}  // namespace

void DuckFigure::dress(SkeletonAnimation& skeleton) {
    for (const Clip& clip : kClips) skeleton.addAnimation(clip.name, clip.seconds);
    for (const char* skin : kSkins) skeleton.addSkin(skin);
}

SpriteRenderer::Art DuckFigure::art(float seed) {
    // The seed is captured by value and the skeleton is looked up at each draw, so the closure
    // holds no pointer that could dangle.
    return [seed](Painter& p, const SpriteRenderer& sprite) { drawDuck(p, sprite, seed); };
}
