/*
 * Draws the dinosaur in code out of ellipses, limbs and polygons. drawDino reads the animation's
 * name, its time and the skin from the skeleton; poseFor turns name and time into a Pose, scalesOf
 * picks the colours, and drawLeg and drawHead paint with both. Nothing is remembered between
 * frames: the picture follows from the seed, the skeleton and the engine's clock. Parts are
 * painted from back to front, so the order of the calls decides what covers what.
 */
#include "characters/DinoFigure.hpp"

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
// The ground line in the figure's own space: the legs reach down to it and the squash is anchored
// on it.
constexpr float kFeetY = -1.15f;
constexpr float kAttackSeconds = 0.8f;

struct Clip {
    const char* name;
    float seconds;
};
// The names have to match the strings in poseFor, where an unknown one gets the idle pose. "walk"
// lasts 0.7 seconds because the waves of its pose repeat in that time; another length would make
// the loop jump.
constexpr Clip kClips[] = {{"idle", 2.2f},         {"walk", 0.7f},    {"attack", kAttackSeconds},
                           {"burned", 1.6f},       {"smashed", 0.5f}, {"drowning", 0.8f},
                           {"drowningDeath", 1.4f}};

// Follows from the animation and decides the face. The colours follow from the skin instead, so a
// charred dinosaur can have any mood.
enum class Mood { Calm, Walking, Biting, Burned, Smashed, Drowning };

struct Scales {
    Color skin, light, dark, belly, spike;
};

Scales scalesOf(bool charred) {
    if (charred)
        return {Palette::Charred, Palette::CharredLight, Palette::Charred.darker(0.2f), Palette::CharredLight,
                Palette::Charred.darker(0.1f)};
    return {Palette::Dino, Palette::DinoLight, Palette::DinoDark, Palette::DinoBelly, Palette::DinoSpike};
}

// The defaults are a neutral stand, and poseFor sets just what an animation changes. jaw runs from
// 0, shut, to 1, wide open, and lunge from 0 to 1.
struct Pose {
    Mood mood = Mood::Calm;
    float bob = 0.0f, lean = 0.0f, tail = 0.0f, headTilt = 0.0f, jaw = 0.05f, lunge = 0.0f;
    float legBack = 0.0f, legFront = 0.0f;  // degrees forward from straight down
    float liftBack = 0.0f, liftFront = 0.0f;
    Vec2 squash{1.0f, 1.0f};
};

// `t` is the time within the clip, while `life` runs on across loops. The idle tail and head use
// `life` because their waves of 3.3 and 4.1 seconds do not fit the 2.2 second clip and would jump
// whenever it restarts.
Pose poseFor(const std::string& animation, float t, float life) {
    Pose pose;
    if (animation == "walk") {
        pose.mood = Mood::Walking;
        const float s = wave(t, 0.7f);
        pose.legBack = 24.0f * s;
        pose.legFront = -24.0f * s;
        // The two lifts take opposite halves of one wave and max cuts off the negative half, so at
        // most one foot is off the ground.
        pose.liftBack = 0.06f * std::max(0.0f, -wave(t, 0.7f, kPi * 0.5f));
        pose.liftFront = 0.06f * std::max(0.0f, wave(t, 0.7f, kPi * 0.5f));
        pose.bob = 0.05f * std::fabs(wave(t, 1.4f));
        pose.tail = 9.0f * wave(t, 0.7f, 1.0f);
        pose.headTilt = 3.0f * wave(t, 0.35f);
        pose.lean = -3.0f;
        pose.jaw = 0.12f;
    } else if (animation == "attack") {
        pose.mood = Mood::Biting;
        // Progress through the bite, held at 1 once the clip is over. At 0.28 seconds u is 0.35:
        // the jaw is wide open and the lunge is at its full reach. At 0.4 seconds u is 0.5: the
        // jaw has shut while the lunge still holds, which it does until 0.55.
        const float u = std::clamp(t / kAttackSeconds, 0.0f, 1.0f);
        pose.lunge = DinoFigure::lungeAt(u);
        // Open wide on the way in, snap shut at the far end, then a satisfied chew.
        pose.jaw = u < 0.35f ? 0.1f + 0.9f * (u / 0.35f)
                             : (u < 0.5f ? 1.0f - (u - 0.35f) / 0.15f : 0.08f * std::fabs(wave(t, 0.2f)));
        pose.lean = -6.0f * pose.lunge;
        pose.tail = 14.0f * pose.lunge;
        pose.headTilt = -10.0f * pose.lunge + (u < 0.35f ? 12.0f * (u / 0.35f) : 0.0f);
    } else if (animation == "burned") {
        pose.mood = Mood::Burned;
        pose.tail = -10.0f;
        pose.headTilt = -8.0f + 2.0f * wave(t, 1.6f);
        pose.jaw = 0.35f;
    } else if (animation == "smashed") {
        pose.mood = Mood::Smashed;
        // easeOutBack goes a little past 1 before it settles, so the figure is pressed too flat
        // and springs back. From 0.3 seconds on it stays 1.35 times as wide and 0.45 times as
        // high.
        const float squish = easeOutBack(std::clamp(t / 0.3f, 0.0f, 1.0f));
        pose.squash = {1.0f + 0.35f * squish, 1.0f - 0.55f * squish};
        pose.jaw = 0.3f;
        pose.tail = -15.0f;
    } else if (animation == "drowning" || animation == "drowningDeath") {
        pose.mood = Mood::Drowning;
        pose.bob = 0.04f * wave(t, 0.8f);
        pose.jaw = 0.5f;
        pose.headTilt = 10.0f;
    } else {
        const float b = wave(t, 2.2f);
        pose.bob = 0.015f * b;
        pose.squash = {1.0f - 0.008f * b, 1.0f + 0.012f * b};
        pose.tail = 6.0f * wave(life, 3.3f);
        pose.headTilt = 2.5f * wave(life, 4.1f);
        pose.jaw = 0.06f + 0.04f * b;
    }
    return pose;
}

// A swing moves the foot along the ground: its height comes from kFeetY and the lift, not from the
// angle. For the near hip at -0.55 the length is -0.55 + 1.15 - 0.12 = 0.48, so 24 degrees carry
// the foot about 0.2 forward.
void drawLeg(Painter& p, const Scales& s, Vec2 hip, float degrees, float lift, bool back) {
    const Color skin = back ? s.dark : s.skin;
    const float a = degrees * kPi / 180.0f;
    const float length = hip.y - kFeetY - 0.12f;
    const Vec2 knee = hip + Vec2{std::sin(a) * length * 0.5f, -std::cos(a) * length * 0.5f};
    const Vec2 foot{hip.x + std::sin(a) * length, kFeetY + 0.12f + lift};
    CartoonInk::ellipse(p, hip + Vec2{0.0f, -0.06f}, {0.22f, 0.27f}, skin);
    const Vec2 leg[] = {hip, knee, foot};
    CartoonInk::limb(p, leg, 0.26f, skin);
    // A big round foot with three claws.
    CartoonInk::ellipse(p, foot + Vec2{0.07f, -0.05f}, {0.2f, 0.1f}, skin);
    for (int k = 0; k < 3; ++k) {
        const Vec2 c = foot + Vec2{0.17f + 0.035f * k, -0.1f + 0.025f * k};
        const Vec2 claw[] = {c + Vec2{-0.03f, 0.02f}, c + Vec2{0.06f, -0.01f}, c + Vec2{-0.02f, -0.04f}};
        p.fillPolygon(claw, Palette::Tooth);
    }
}

void drawHead(Painter& p, const Scales& s, const Pose& pose, float open, float seed, double life) {
    // Lower jaw first, turned open about its hinge at the back of the mouth.
    const Vec2 hinge{-0.22f, -0.1f};
    {
        // A jaw of 1 turns the lower jaw 32 degrees downward. The scope ends with this block, so
        // the skull is drawn unturned.
        Painter::TransformScope jaw(p, Affine2::translation(hinge) * Affine2::rotation(-32.0f * pose.jaw));
        const std::vector<Vec2> lower = smoothOutline({{0.0f, 0.05f},
                                                       {0.55f, 0.02f},
                                                       {0.72f, -0.02f},
                                                       {0.7f, -0.1f},
                                                       {0.45f, -0.17f},
                                                       {0.1f, -0.15f},
                                                       {-0.06f, -0.06f}});
        CartoonInk::polygon(p, lower, s.skin);
        p.fillEllipse({0.32f, -0.1f}, {0.3f, 0.04f}, s.belly.withAlpha(0.7f));
        // Above 0.15 the mouth counts as open. The upper teeth and the grin below test the same
        // limit, so the three have to stay equal. Idle reaches 0.1 at most and walking holds 0.12,
        // so both grin; the burned pose at 0.35 shows its teeth.
        if (pose.jaw > 0.15f) {
            p.fillEllipse({0.35f, 0.0f}, {0.26f, 0.05f}, Palette::Tongue);
            for (int k = 0; k < 5; ++k) {
                const float x = 0.15f + 0.12f * k;
                const Vec2 tooth[] = {{x - 0.04f, 0.02f}, {x + 0.04f, 0.02f}, {x, 0.1f}};
                p.fillPolygon(tooth, Palette::Tooth);
            }
        }
    }
    // The skull and upper jaw.
    const std::vector<Vec2> skull = smoothOutline({{-0.45f, 0.05f},
                                                   {-0.42f, 0.3f},
                                                   {-0.2f, 0.47f},
                                                   {0.15f, 0.48f},
                                                   {0.5f, 0.38f},
                                                   {0.72f, 0.2f},
                                                   {0.75f, 0.02f},
                                                   {0.62f, -0.08f},
                                                   {0.1f, -0.1f},
                                                   {-0.3f, -0.15f}});
    // Painted before the skull, which then covers the roots of these teeth.
    if (pose.jaw > 0.15f) {
        for (int k = 0; k < 5; ++k) {
            const float x = 0.05f + 0.13f * k;
            const Vec2 tooth[] = {{x - 0.045f, -0.07f}, {x + 0.045f, -0.08f}, {x, -0.18f}};
            CartoonInk::polygon(p, tooth, Palette::Tooth, 0.018f);
        }
    }
    CartoonInk::polygon(p, skull, s.skin);
    p.fillEllipse({0.1f, 0.28f}, {0.32f, 0.1f}, s.light.withAlpha(0.6f), -8.0f);
    // Freckles and nostrils.
    for (Vec2 d : {Vec2{-0.05f, 0.2f}, Vec2{0.08f, 0.24f}, Vec2{0.02f, 0.12f}})
        p.fillCircle(d, 0.025f, s.dark.withAlpha(0.6f));
    p.fillEllipse({0.62f, 0.14f}, {0.035f, 0.02f}, s.dark, -20.0f);
    if (pose.jaw <= 0.15f) {
        // Closed, it grins: a line along the mouth and two teeth peeking out.
        const Vec2 lip[] = {{-0.22f, -0.06f}, {0.2f, -0.09f}, {0.6f, -0.04f}};
        p.polyline(lip, 0.03f, Palette::FigureInk);
        for (float x : {0.3f, 0.48f}) {
            const Vec2 tooth[] = {{x - 0.035f, -0.075f}, {x + 0.035f, -0.07f}, {x, -0.14f}};
            CartoonInk::polygon(p, tooth, Palette::Tooth, 0.015f);
        }
    }
    // The eye with a cross brow.
    const Vec2 eyeAt{0.1f, 0.3f};
    switch (pose.mood) {
        case Mood::Smashed:
            CartoonFace::crossedEye(p, eyeAt, 0.06f);
            break;
        case Mood::Drowning:
            CartoonFace::squeezedEye(p, eyeAt, 0.09f, true);
            break;
        default: {
            CartoonFace::Eye e;
            e.centre = eyeAt;
            e.radii = {0.085f, 0.1f};
            // Keeps a blink from closing the eye in the middle of a bite.
            e.open = pose.mood == Mood::Biting ? std::max(open, 0.8f) : open;
            e.look = {0.55f, -0.1f};
            e.iris = pose.mood == Mood::Burned ? Palette::FigureInk : Color::hex(0xE2A400);
            e.irisScale = pose.mood == Mood::Burned ? 0.3f : 0.7f;
            CartoonFace::eye(p, e);
            const float lift = pose.mood == Mood::Burned ? 0.03f : -0.045f;
            CartoonFace::brow(p, eyeAt + Vec2{0.0f, 0.14f}, 0.16f, lift, false, s.dark.darker(0.4f));
        }
    }
    if (pose.mood == Mood::Smashed) CartoonFace::dizzyStars(p, {0.05f, 0.55f}, {0.36f, 0.09f}, life);
    if (pose.mood == Mood::Burned) CartoonFace::smoke(p, {0.0f, 0.45f}, life, 1.1f, seed);
    if (pose.mood == Mood::Drowning) CartoonFace::bubbles(p, {0.65f, 0.0f}, life, 1.0f, seed);
}

// Still draws when something is absent: without a skeleton it shows the idle pose, without an
// entry on track 0 the clip time is 0, and without an engine the clock counts as 0.
void drawDino(Painter& p, const SpriteRenderer& sprite, float seed) {
    const SkeletonAnimation* skeleton = sprite.getComponent<SkeletonAnimation>();
    const std::string animation = skeleton ? skeleton->currentAnimation() : std::string("idle");
    auto entry = skeleton ? skeleton->state().GetCurrent(0) : nullptr;
    const float t = entry ? entry->animationTime() : 0.0f;
    // The seed shifts the clock: a seed of 10 puts this dinosaur 90 seconds ahead of one with seed
    // 0.
    const double life = (Engine::current() ? Engine::current()->clock().time : 0.0) + seed * 9.0;
    const bool charred = skeleton && skeleton->skinName() == "Burned";
    const Pose pose = poseFor(animation, t, static_cast<float>(life));
    const Scales s = scalesOf(charred);

    const Vec2 feet{0.0f, kFeetY};
    p.fillEllipse(feet + Vec2{0.0f, -0.01f}, {0.95f, 0.09f}, Palette::Shadow.withAlpha(0.25f));
    // Moves the feet to the origin, scales, and moves back, so the ground line stays put while the
    // rest sinks toward it. With a height factor of 0.45, a point at 0 lands at -1.15 + 0.45 *
    // 1.15, about -0.63. The shadow is painted before this and keeps its shape.
    Painter::TransformScope squash(
        p, Affine2::translation(feet) * Affine2::scaling(pose.squash) * Affine2::translation(-feet));
    // Far leg behind the body, near leg in front.
    drawLeg(p, s, {-0.28f, -0.5f + pose.bob}, pose.legBack, pose.liftBack, true);

    Painter::TransformScope body(p, Affine2::translation({0.0f, pose.bob}) * Affine2::rotation(pose.lean));
    // The tail, swishing about its root.
    {
        const Vec2 root{-0.55f, -0.2f};
        Painter::TransformScope turn(p, Affine2::translation(root) * Affine2::rotation(pose.tail));
        const Vec2 tail[] = {{0.15f, 0.3f},   {-0.35f, 0.1f},  {-0.78f, -0.12f}, {-0.86f, -0.22f},
                             {-0.7f, -0.26f}, {-0.3f, -0.22f}, {0.15f, -0.25f}};
        CartoonInk::polygon(p, tail, s.skin);
        for (int k = 0; k < 3; ++k) {
            const float x = -0.12f - 0.22f * k, y = 0.2f - 0.1f * k;
            const Vec2 spike[] = {
                {x - 0.09f, y - 0.04f}, {x + 0.07f, y + 0.0f}, {x - 0.06f, y + 0.13f - 0.02f * k}};
            CartoonInk::polygon(p, spike, s.spike, 0.025f);
        }
    }
    // Back spikes along the top of the body.
    for (int k = 0; k < 4; ++k) {
        // The spikes stand at 150, 122, 94 and 66 degrees around the back. Their bases lie a
        // little inside the body's outline, so the body painted later hides their roots.
        const float a = (150.0f - 28.0f * k) * kPi / 180.0f;
        const Vec2 base{std::cos(a) * 0.68f, std::sin(a) * 0.58f - 0.12f};
        const Vec2 out{std::cos(a), std::sin(a)};
        const Vec2 side{-out.y, out.x};
        const Vec2 spike[] = {base + side * 0.11f, base + out * (0.2f - 0.02f * k), base - side * 0.11f};
        CartoonInk::polygon(p, spike, s.spike, 0.028f);
    }
    // The neck, half hidden by the body, stretching out to the head in a bite.
    const Vec2 neck{0.42f, 0.28f};
    const Vec2 headAt = neck + Vec2{0.28f, 0.3f} + DinoFigure::kLunge * pose.lunge;
    const Vec2 throat = headAt + Vec2{-0.1f, -0.1f};
    CartoonInk::ellipse(p, neck + Vec2{0.02f, 0.0f}, {0.26f, 0.3f}, s.skin, -20.0f);
    CartoonInk::limb(p, neck, throat, 0.42f, s.skin);
    // The body: a big egg with a pale belly.
    CartoonInk::ellipse(p, {-0.05f, -0.15f}, {0.74f, 0.6f}, s.dark);
    p.fillEllipse({-0.07f, -0.12f}, {0.72f, 0.57f}, s.skin);
    p.fillEllipse({0.18f, -0.28f}, {0.42f, 0.36f}, s.belly, -15.0f);
    for (int k = 0; k < 3; ++k)
        p.polyline(
            std::vector<Vec2>{{0.0f + 0.04f * k, -0.45f + 0.13f * k}, {0.3f + 0.03f * k, -0.48f + 0.14f * k}},
            0.02f, s.belly.darker(0.15f));
    p.fillEllipse({-0.32f, 0.12f}, {0.22f, 0.1f}, s.light.withAlpha(0.55f), 20.0f);
    // A little arm held up in front, with two claws.
    const Vec2 arm[] = {{0.36f, 0.02f}, {0.5f, -0.16f}, {0.68f, -0.1f}};
    CartoonInk::limb(p, arm, 0.13f, s.skin);
    for (float dy : {0.03f, -0.03f}) {
        const Vec2 c{0.74f, -0.1f + dy};
        const Vec2 claw[] = {c + Vec2{-0.03f, 0.02f}, c + Vec2{0.06f, dy * 0.5f}, c + Vec2{-0.03f, -0.02f}};
        p.fillPolygon(claw, Palette::Tooth);
    }

    // This hip has no bob added, unlike the far leg's, because the body transform in force here
    // already contains it.
    drawLeg(p, s, {0.22f, -0.55f}, pose.legFront, pose.liftFront, false);

    // The head, on a short thick neck, lunging forward in a bite.
    // Where the neck runs into the body there is no seam.
    p.fillEllipse(neck + Vec2{0.02f, -0.02f}, {0.2f, 0.23f}, s.skin, -20.0f);
    // Narrower than the limb painted earlier, 0.3 against 0.42, so the neck's inked edges stay
    // visible on both sides.
    p.line(neck + Vec2{0.05f, 0.02f}, throat, 0.3f, s.skin);
    Painter::TransformScope head(p, Affine2::translation(headAt) * Affine2::rotation(pose.headTilt));
    drawHead(p, s, pose, CartoonFace::blink(life, seed), seed, life);
}
}  // namespace

// Expects u from 0 up; from 1 on the result is 0. The pieces meet without a jump: the sine reaches
// 1 at 0.35, and the cosine part starts from 1 at 0.55 and ends at 0. Halfway back, at 0.775, the
// result is 0.5.
float DinoFigure::lungeAt(float u) {
    // In fast, hold a moment at the snap, back slowly.
    if (u < 0.35f) return std::sin(u / 0.35f * kPi * 0.5f);
    if (u < 0.55f) return 1.0f;
    if (u < 1.0f) return 0.5f + 0.5f * std::cos((u - 0.55f) / 0.45f * kPi);
    return 0.0f;
}

// Gives the skeleton the clip names and lengths that poseFor works with. The skin's name has to
// equal the string drawDino compares with, or the charred colours never show.
void DinoFigure::dress(SkeletonAnimation& skeleton) {
    for (const Clip& clip : kClips) skeleton.addAnimation(clip.name, clip.seconds);
    skeleton.addSkin("Burned");
}

// The seed is captured by value, because the returned function is called for drawing long after
// this call has ended.
SpriteRenderer::Art DinoFigure::art(float seed) {
    return [seed](Painter& p, const SpriteRenderer& sprite) { drawDino(p, sprite, seed); };
}
