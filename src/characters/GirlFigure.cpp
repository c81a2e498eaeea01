/*
 * Paints the heroine from scratch on each draw. drawGirl reads the skeleton's animation name, its
 * time and its skin, lets poseFor turn name and time into a Pose and lookFor turn pose and skin
 * into colours, then paints back to front inside nested transforms, so the drawing helpers work in
 * design units. No state is kept between draws; the seed only shifts the clock and feeds the face
 * effects. The animation names in kClips, in poseFor and in GirlScript have to agree, because
 * poseFor gives a name it does not know the idle pose.
 */
#include "characters/GirlFigure.hpp"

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
constexpr float kScale = 1.08f;    // design units to her object's units
// Times kScale this is -0.999, which sets her soles at GirlFigure::kFeetBelow under the origin.
// Change one of the three and the others must follow, or she floats or sinks.
constexpr float kFeetY = -0.925f;  // design units
constexpr float kShoulderY = 0.0f;
constexpr float kUpperArm = 0.21f, kForearm = 0.2f, kArmWidth = 0.105f;

// The lengths of her animations, seconds.
struct Clip {
    const char* name;
    float seconds;
};
// The two clips that GirlScript plays once outlast the motion poseFor gives them: the squash is
// complete at 0.3 of 0.5 seconds and the limp fall at 1.2 of 1.4, so the final pose is reached
// before the clip ends.
constexpr Clip kClips[] = {{"idle", 2.4f},    {"alarmed", 0.5f},  {"burned", 1.6f},
                           {"smashed", 0.5f}, {"drowning", 0.8f}, {"drowningDeath", 1.4f}};

// The mood follows the animation and selects the face, while charred colours follow the skeleton's
// skin. The two are independent: with the "Burned" skin under another animation she is dark but
// wears that animation's face.
enum class Mood { Happy, Scared, Burned, Smashed, Drowning, Drowned };

// The defaults describe a girl standing calmly, so a branch of poseFor sets just what differs from
// that.
struct Pose {
    Mood mood = Mood::Happy;
    float bob = 0.0f, shiver = 0.0f, lean = 0.0f;
    Vec2 squash{1.0f, 1.0f};
    float headTilt = 0.0f;
    // Arms: degrees out from hanging straight down, then the elbow's own bend.
    float armL = 14.0f, elbowL = 12.0f, armR = 14.0f, elbowR = 12.0f;
    // Affects the drawing order alone: raised arms are painted after the head, lowered ones before
    // it. The angles do the raising.
    bool armsOverHead = false;
    float mouthOpen = 0.0f;
    float blue = 0.0f;  // how far her skin has gone the colour of the drowned
    Vec2 look{};
};

// lookFor fills this by position and the fields share one type, so reordering them here without
// reordering the list there compiles and silently swaps colours.
struct Look {
    Color skin, skinShade, hair, hairLight, dress, dressLight, dressDark, shoe, bow, iris;
};

// `t` is the time within the current animation and drives motion that belongs to it. `life` is the
// running clock, used for slow drifts that should neither restart with a clip nor stop when it
// ends.
Pose poseFor(const std::string& animation, float t, double life) {
    Pose pose;
    const float lifeT = static_cast<float>(life);
    if (animation == "alarmed") {
        pose.mood = Mood::Scared;
        pose.shiver = 0.016f * wave(t, 0.07f);
        pose.bob = 0.035f * std::fabs(wave(t, 1.0f));
        pose.armL = 152.0f + 6.0f * wave(t, 0.25f);
        // The kPi phase sets the right arm against the left: one rises while the other sinks.
        pose.armR = 152.0f + 6.0f * wave(t, 0.25f, kPi);
        // The elbow's bend is added to the shoulder angle, so a negative one opens the arm
        // outward: at 152 degrees the forearm points 152 - 38 = 114 degrees from straight down,
        // and the hands end beside her head instead of above it.
        pose.elbowL = pose.elbowR = -38.0f;
        pose.armsOverHead = true;
        pose.mouthOpen = 0.6f + 0.4f * std::fabs(wave(t, 0.5f));
        pose.look = {0.0f, 0.1f};
    } else if (animation == "burned") {
        pose.mood = Mood::Burned;
        pose.lean = 2.5f * wave(t, 1.6f);
        pose.armL = pose.armR = 28.0f;
        pose.elbowL = pose.elbowR = 25.0f;
        pose.mouthOpen = 0.5f + 0.5f * std::fabs(wave(t, 0.8f));
    } else if (animation == "smashed") {
        pose.mood = Mood::Smashed;
        const float u = std::clamp(t / 0.3f, 0.0f, 1.0f);
        const float squish = easeOutBack(u);
        // At rest after 0.3 seconds `squish` is 1, which leaves her 1.5 times as wide and 0.4
        // times as tall. On the way easeOutBack overshoots, so she is briefly flatter than that
        // and springs back.
        pose.squash = {1.0f + 0.5f * squish, 1.0f - 0.6f * squish};
        pose.armL = pose.armR = 88.0f;
        pose.elbowL = pose.elbowR = 5.0f;
    } else if (animation == "drowning") {
        pose.mood = Mood::Drowning;
        pose.bob = 0.03f * wave(t, 0.8f);
        pose.armL = 150.0f + 28.0f * wave(t, 0.8f);
        pose.armR = 150.0f + 28.0f * wave(t, 0.8f, kPi);
        // The elbows run 0.8 out of phase with the shoulders, so the arms flail like loose joints
        // instead of turning as stiff rods.
        pose.elbowL = -15.0f + 25.0f * wave(t, 0.8f, 0.8f);
        pose.elbowR = -15.0f + 25.0f * wave(t, 0.8f, kPi + 0.8f);
        pose.armsOverHead = true;
        pose.headTilt = 6.0f * wave(t, 1.6f);
        pose.mouthOpen = 0.4f + 0.6f * std::fabs(wave(t, 0.4f));
        pose.blue = 0.25f;
    } else if (animation == "drowningDeath") {
        pose.mood = Mood::Drowned;
        const float u = std::clamp(t / 1.2f, 0.0f, 1.0f);
        // The fall starts from 150, the middle of the flailing range in "drowning", and sinks to
        // 120 as `u` reaches 1, so the change of animation does not throw the arms far.
        pose.armL = pose.armR = 150.0f - 30.0f * u;
        pose.elbowL = pose.elbowR = 20.0f * u;
        pose.armsOverHead = true;
        pose.headTilt = 18.0f * u;
        pose.lean = 5.0f * u;
        // Runs on the clock, not on `t`, so she goes on floating after this one-shot animation has
        // finished.
        pose.bob = 0.02f * wave(lifeT, 3.0f);
        // Begins at the 0.25 that "drowning" holds, so her colour does not jump, and ends at 0.65.
        pose.blue = 0.25f + 0.4f * u;
    } else {
        // idle: she breathes, sways a little and looks about.
        const float b = wave(t, 2.4f);
        pose.bob = 0.01f * b;
        // Width and height change in opposite directions: at the top of a breath she is 1.014
        // times as tall and 0.992 times as wide, which reads as breathing rather than growing.
        pose.squash = {1.0f - 0.008f * b, 1.0f + 0.014f * b};
        pose.armL = 13.0f + 3.0f * b;
        pose.armR = 13.0f + 3.0f * b;
        // The head and the gaze follow the clock at 5.3 and 6.1 against 2.4 for the breath, so the
        // three drift apart and the idle loop does not look like one.
        pose.headTilt = 3.0f * wave(lifeT, 5.3f);
        pose.look = {0.45f * wave(lifeT, 6.1f), 0.1f};
    }
    return pose;
}

// The blue tint goes on before the charring, so charred skin is mixed from whatever the first step
// left. Blue touches the skin alone; charring also takes in hair, dress, shoes and bow, and
// neither changes the iris.
Look lookFor(const Pose& pose, bool burnedSkin) {
    Look l{Palette::Skin,       Palette::SkinShade, Palette::Hair, Palette::HairLight, Palette::Dress,
           Palette::DressLight, Palette::DressDark, Palette::Shoe, Palette::Bow,       Palette::Iris};
    if (pose.blue > 0.0f) {
        l.skin = Color::lerp(l.skin, Palette::Drowned, pose.blue);
        l.skinShade = Color::lerp(l.skinShade, Palette::Drowned.darker(0.2f), pose.blue);
    }
    if (burnedSkin) {
        // A larger `k` lands nearer to Charred: skin at 0.85 ends darker than shoes at 0.7, which
        // keeps the parts distinguishable. The trailing underscore is needed because `char` is a
        // keyword.
        auto char_ = [](Color c, float k) { return Color::lerp(c, Palette::Charred, k); };
        l.skin = char_(l.skin, 0.85f);
        l.skinShade = char_(l.skinShade, 0.9f);
        l.hair = char_(l.hair, 0.75f);
        l.hairLight = char_(l.hairLight, 0.8f);
        l.dress = char_(l.dress, 0.75f);
        l.dressLight = char_(l.dressLight, 0.78f);
        l.dressDark = char_(l.dressDark, 0.8f);
        l.shoe = char_(l.shoe, 0.7f);
        l.bow = char_(l.bow, 0.7f);
    }
    return l;
}

// Where a limb of `length` pointing `degrees` out from straight down ends (side +1 right, -1 left).
Vec2 reach(Vec2 from, float degrees, float length, float side) {
    const float a = degrees * kPi / 180.0f;
    // `side` mirrors x and leaves y alone. At 0 degrees the limb hangs `length` below its start,
    // at 90 it ends level with it, and past 90 the cosine turns negative and the limb points up.
    return from + Vec2{side * std::sin(a) * length, -std::cos(a) * length};
}

void drawArm(Painter& p, const Look& l, float side, float shoulderDeg, float elbowDeg) {
    const Vec2 shoulder{side * 0.17f, kShoulderY - 0.02f};
    const Vec2 elbow = reach(shoulder, shoulderDeg, kUpperArm, side);
    // The forearm's direction is the sum of both angles: with the default pose 14 + 12 = 26
    // degrees out from straight down.
    const Vec2 hand = reach(elbow, shoulderDeg + elbowDeg, kForearm, side);
    const Vec2 arm[] = {shoulder, elbow, hand};
    CartoonInk::limb(p, arm, kArmWidth, l.skin);
    // A puffed sleeve over the shoulder.
    CartoonInk::circle(p, shoulder + (elbow - shoulder) * 0.25f, 0.085f, l.dressLight);
    // Painted last, so the hand covers the end of the forearm.
    CartoonInk::circle(p, hand, 0.068f, l.skin);
}

void drawLegs(Painter& p, const Look& l) {
    for (float side : {-1.0f, 1.0f}) {
        // The hips start at -0.4, above the hem at about -0.55, so the dress painted afterwards
        // hides where the legs begin. The foot stops 0.07 short of kFeetY and the shoe covers its
        // end.
        const Vec2 hip{side * 0.1f, -0.4f}, foot{side * 0.12f, kFeetY + 0.07f};
        CartoonInk::limb(p, hip, foot, 0.11f, l.skin);
        // Round little shoes with a shine.
        CartoonInk::ellipse(p, {side * 0.15f, kFeetY + 0.045f}, {0.105f, 0.062f}, l.shoe);
        p.fillEllipse({side * 0.13f, kFeetY + 0.07f}, {0.045f, 0.018f}, Palette::White.withAlpha(0.5f));
    }
}

void drawDress(Painter& p, const Look& l) {
    // A bell from the shoulders to a scalloped hem.
    std::vector<Vec2> bell = {{0.2f, 0.05f}, {0.18f, -0.16f}, {0.3f, -0.36f}, {0.4f, -0.55f}};
    // The outline runs down the right side, along the hem from right to left and up the left side.
    // The hem has to be generated in that direction, or the polygon would cross itself.
    std::vector<Vec2> hem;
    constexpr int kScallops = 5;
    for (int i = 0; i <= kScallops * 4; ++i) {
        float u = static_cast<float>(i) / (kScallops * 4);
        float x = 0.4f - 0.8f * u;
        // The first sine makes five bumps, each sampled in four steps, and the second lets the hem
        // sag in the middle. At `u` = 0 y is -0.55, meeting the side; at 0.5 it is -0.55 - 0.035 -
        // 0.02 = -0.605.
        float y = -0.55f - 0.035f * std::fabs(std::sin(u * kPi * kScallops)) - 0.02f * std::sin(u * kPi);
        hem.push_back({x, y});
    }
    for (auto& h : hem) bell.push_back(h);
    for (Vec2 pnt : {Vec2{-0.4f, -0.55f}, Vec2{-0.3f, -0.36f}, Vec2{-0.18f, -0.16f}, Vec2{-0.2f, 0.05f}})
        bell.push_back(pnt);
    CartoonInk::polygon(p, bell, l.dress);
    // Light down the front, darker toward the hem: the dress is round.
    const Vec2 front[] = {{0.05f, 0.03f},  {0.06f, -0.2f},  {0.14f, -0.5f},
                          {-0.14f, -0.5f}, {-0.06f, -0.2f}, {-0.05f, 0.03f}};
    p.fillPolygon(front, l.dressLight.withAlpha(0.55f));
    // The corners keep just inside the bell: at y = -0.42 the dress reaches 0.332 to the side and
    // this shade 0.33, so the tint does not spill past the silhouette.
    const Vec2 shade[] = {{0.33f, -0.42f}, {0.39f, -0.54f}, {-0.39f, -0.54f}, {-0.33f, -0.42f}};
    p.fillPolygon(shade, l.dressDark.withAlpha(0.35f));
    // A white collar and a sash with a bow.
    CartoonInk::ellipse(p, {-0.08f, 0.04f}, {0.09f, 0.045f}, Palette::White, -15.0f, 0.025f);
    CartoonInk::ellipse(p, {0.08f, 0.04f}, {0.09f, 0.045f}, Palette::White, 15.0f, 0.025f);
    p.fillRect({-0.19f, -0.2f, 0.38f, 0.06f}, l.bow.darker(0.1f));
    CartoonInk::ellipse(p, {0.07f, -0.17f}, {0.055f, 0.04f}, l.bow, 20.0f, 0.022f);
    CartoonInk::ellipse(p, {-0.07f, -0.17f}, {0.055f, 0.04f}, l.bow, -20.0f, 0.022f);
    CartoonInk::circle(p, {0.0f, -0.17f}, 0.03f, l.bow.darker(0.15f), 0.02f);
}

// Her hair behind her head: two bunches tied with yellow bobbles, swinging as she moves.
void drawBunches(Painter& p, const Look& l, float swing, bool frizz) {
    for (float side : {-1.0f, 1.0f}) {
        const Vec2 tie{side * 0.33f, 0.0f};
        // `side` multiplies the swing as well, so the two bunches move as mirror images.
        const float angle = side * (18.0f + swing);
        const Vec2 c = tie + Vec2{side * 0.1f, -0.16f};
        CartoonInk::ellipse(p, c, {0.12f, 0.19f}, l.hair, angle);
        p.fillEllipse(c + Vec2{-side * 0.02f, 0.05f}, {0.04f, 0.1f}, l.hairLight.withAlpha(0.6f), angle);
        if (frizz)
            for (int k = 0; k < 3; ++k)
                CartoonInk::circle(p, c + Vec2{side * 0.1f, -0.12f + 0.1f * k}, 0.05f, l.hair, 0.02f);
        // Goes on after the hair so that the bobble sits over the top of the bunch.
        CartoonInk::circle(p, tie, 0.055f, l.bow, 0.025f);
    }
}

// Coordinates are relative to the middle of the head; the caller's transform places and tilts it.
// `open` is how far the eyelids are raised, and the squeezed and crossed eyes ignore it.
void drawHead(Painter& p, const Look& l, const Pose& pose, float open, bool frizz) {
    const float r = 0.36f;
    // Back of the hair, the face, the ears.
    CartoonInk::circle(p, {0.0f, 0.02f}, r + 0.03f, l.hair);
    for (float side : {-1.0f, 1.0f}) CartoonInk::circle(p, {side * r * 0.97f, -0.04f}, 0.06f, l.skin, 0.025f);
    // This disc is a little larger than the skin and 0.01 lower, so a crescent of shade shows
    // under the chin: 0.37 against 0.349 at the bottom, but 0.35 against 0.349 at the top.
    p.fillCircle({0.0f, -0.01f}, r, l.skinShade);
    p.fillCircle({0.0f, 0.0f}, r * 0.97f, l.skin);
    // The fringe: a cap over the top with a wavy edge across the forehead.
    std::vector<Vec2> cap;
    for (int i = 0; i <= 20; ++i) {
        // The arc runs from -12 to 192 degrees, from below the right ear over the crown to below
        // the left. The fringe loop then continues from the left back to the right and closes the
        // cap.
        float a = (-12.0f + 204.0f * static_cast<float>(i) / 20.0f) * kPi / 180.0f;
        cap.push_back({std::cos(a) * (r + 0.035f), std::sin(a) * (r + 0.035f) + 0.01f});
    }
    constexpr int kLocks = 4;
    for (int i = 0; i <= kLocks * 3; ++i) {
        float u = static_cast<float>(i) / (kLocks * 3);
        float x = -r * 1.02f + 2.04f * r * u;
        // Four locks of three steps each; the second sine lifts the edge in the middle, so the
        // fringe is higher over the nose than at the temples.
        float y = 0.09f + 0.05f * std::fabs(std::sin(u * kPi * kLocks)) + 0.04f * std::sin(u * kPi);
        cap.push_back({x, y});
    }
    CartoonInk::polygon(p, cap, l.hair, 0.03f);
    p.fillEllipse({-0.13f, 0.27f}, {0.12f, 0.035f}, l.hairLight.withAlpha(0.7f), 20.0f);
    if (frizz)
        for (int k = 0; k < 6; ++k) {
            // Six curls from 25 to 155 degrees along the crown, where the bow would otherwise sit.
            float a = (25.0f + 26.0f * k) * kPi / 180.0f;
            CartoonInk::circle(p, {std::cos(a) * (r + 0.04f), std::sin(a) * (r + 0.04f)}, 0.065f, l.hair,
                               0.022f);
        }
    // A bow on top.
    if (!frizz) {
        const Vec2 bowAt{0.2f, 0.3f};
        CartoonInk::ellipse(p, bowAt + Vec2{-0.07f, 0.02f}, {0.08f, 0.05f}, Palette::Dress, 30.0f, 0.025f);
        CartoonInk::ellipse(p, bowAt + Vec2{0.07f, -0.02f}, {0.08f, 0.05f}, Palette::Dress, 30.0f, 0.025f);
        CartoonInk::circle(p, bowAt, 0.035f, Palette::DressDark, 0.02f);
    }

    // The face.
    const Vec2 eyeL{-0.135f, -0.02f}, eyeR{0.135f, -0.02f};
    const Color browColor = l.hair.darker(0.3f);
    // There is no default case, so a mood added to the enum without one here gets a head with no
    // features.
    switch (pose.mood) {
        case Mood::Happy:
        case Mood::Burned: {
            const bool charred = pose.mood == Mood::Burned;
            for (float side : {-1.0f, 1.0f}) {
                CartoonFace::Eye e;
                e.centre = side < 0 ? eyeL : eyeR;
                e.radii = {0.085f, 0.108f};
                e.open = open;
                e.look = pose.look;
                e.iris = charred ? Palette::FigureInk : l.iris;
                // The burned iris shrinks from 0.8 to 0.32 and takes the ink colour, which turns
                // the big friendly eyes into a blank stare.
                e.irisScale = charred ? 0.32f : 0.8f;
                e.lashes = !charred;
                e.outerIsRight = side > 0;
                CartoonFace::eye(p, e);
                CartoonFace::brow(p, e.centre + Vec2{0.0f, 0.15f}, 0.1f, charred ? 0.03f : 0.0f, side > 0,
                                  browColor);
            }
            if (!charred) {
                CartoonFace::blush(p, {-0.22f, -0.13f}, {0.065f, 0.04f});
                CartoonFace::blush(p, {0.22f, -0.13f}, {0.065f, 0.04f});
                CartoonFace::mouth(p, CartoonFace::Mouth::Grin, {0.0f, -0.17f}, 0.14f, 0.3f);
            } else {
                CartoonFace::mouth(p, CartoonFace::Mouth::Small, {0.0f, -0.18f}, 0.14f, pose.mouthOpen);
            }
            break;
        }
        case Mood::Scared:
            for (float side : {-1.0f, 1.0f}) {
                CartoonFace::Eye e;
                e.centre = (side < 0 ? eyeL : eyeR) + Vec2{0.0f, 0.01f};
                e.radii = {0.094f, 0.122f};
                // Her eyes stay at least 0.6 open, so a blink cannot hide the fright.
                e.open = std::max(open, 0.6f);
                e.look = pose.look;
                e.iris = l.iris;
                e.irisScale = 0.5f;
                e.lashes = true;
                e.outerIsRight = side > 0;
                CartoonFace::eye(p, e);
                CartoonFace::brow(p, e.centre + Vec2{0.0f, 0.17f}, 0.1f, 0.045f, side > 0, browColor);
            }
            CartoonFace::mouth(p, CartoonFace::Mouth::Shout, {0.0f, -0.2f}, 0.16f, pose.mouthOpen);
            CartoonFace::blush(p, {-0.24f, -0.12f}, {0.05f, 0.03f}, 0.35f);
            CartoonFace::blush(p, {0.24f, -0.12f}, {0.05f, 0.03f}, 0.35f);
            break;
        case Mood::Drowning:
            CartoonFace::squeezedEye(p, eyeL, 0.085f, true);
            CartoonFace::squeezedEye(p, eyeR, 0.085f, false);
            // Puffed cheeks holding her breath.
            CartoonFace::blush(p, {-0.2f, -0.14f}, {0.08f, 0.06f}, 0.45f);
            CartoonFace::blush(p, {0.2f, -0.14f}, {0.08f, 0.06f}, 0.45f);
            CartoonFace::mouth(p, CartoonFace::Mouth::Small, {0.0f, -0.19f}, 0.16f, pose.mouthOpen);
            break;
        case Mood::Smashed:
        case Mood::Drowned:
            CartoonFace::crossedEye(p, eyeL, 0.06f);
            CartoonFace::crossedEye(p, eyeR, 0.06f);
            CartoonFace::mouth(
                p, pose.mood == Mood::Smashed ? CartoonFace::Mouth::Wavy : CartoonFace::Mouth::Small,
                {0.0f, -0.18f}, 0.16f, 0.2f);
            break;
    }
}

// Without a skeleton she is drawn idle at time 0, and without a current track entry at time 0 of
// the named animation; the motions on the clock carry on either way.
void drawGirl(Painter& p, const SpriteRenderer& sprite, float seed) {
    const SkeletonAnimation* skeleton = sprite.getComponent<SkeletonAnimation>();
    std::string animation = skeleton ? skeleton->currentAnimation() : std::string("idle");
    auto entry = skeleton ? skeleton->state().GetCurrent(0) : nullptr;
    const float t = entry ? entry->animationTime() : 0.0f;
    // Each unit of seed puts her seven seconds ahead, so heroines with different seeds do not look
    // about in step.
    const double life = (Engine::current() ? Engine::current()->clock().time : 0.0) + seed * 7.0;
    const bool burnedSkin = skeleton && skeleton->skinName() == "Burned";
    const Pose pose = poseFor(animation, t, life);
    const Look look = lookFor(pose, burnedSkin);
    const bool frizz = burnedSkin;

    Painter::TransformScope scale(p, Affine2::scaling({kScale, kScale}));
    // Squash and lean about her feet, so she stays standing where she is.
    const Vec2 feet{0.0f, kFeetY};
    // Applied from right to left: her feet move to the origin, she is squashed, then leaned, then
    // put back with shiver and bob added. Squashing first keeps it along her own height. With a
    // squash of 0.4 a point 1.0 above her feet ends 0.4 above them.
    Painter::TransformScope pose_(p, Affine2::translation(feet + Vec2{pose.shiver, pose.bob}) *
                                         Affine2::rotation(pose.lean) * Affine2::scaling(pose.squash) *
                                         Affine2::translation(-feet));
    // Drawn inside the pose, so the shadow widens with her when she is crushed.
    p.fillEllipse(feet + Vec2{0.0f, -0.01f}, {0.36f, 0.06f}, Palette::Shadow.withAlpha(0.22f));

    const Vec2 neck{0.0f, 0.06f};
    // The head tilts about the neck, not its own middle. kHeadCentre is in object units, so
    // dividing by kScale cancels the outer scale: upright, the head's middle lies at 0.46 / 1.08 +
    // 0.03, about 0.456 design units.
    const Affine2 headPose = Affine2::translation(neck) * Affine2::rotation(pose.headTilt) *
                             Affine2::translation({0.0f, GirlFigure::kHeadCentre / kScale - neck.y + 0.03f});
    {
        // The braces end this scope before the body is drawn, so legs and dress do not tilt with
        // the head. The bunches go first to lie behind everything, and use the same headPose as
        // the head to stay attached to it.
        Painter::TransformScope head(p, headPose);
        drawBunches(p, look,
                    pose.mood == Mood::Scared ? 12.0f * std::sin(t * 40.0f) : 4.0f * std::sin(t * 2.6f),
                    frizz);
    }
    drawLegs(p, look);
    drawDress(p, look);
    CartoonInk::limb(p, neck + Vec2{0.0f, -0.05f}, neck + Vec2{0.0f, 0.08f}, 0.11f, look.skinShade, 0.025f);
    if (!pose.armsOverHead) {
        drawArm(p, look, -1.0f, pose.armL, pose.elbowL);
        drawArm(p, look, 1.0f, pose.armR, pose.elbowR);
    }
    {
        Painter::TransformScope head(p, headPose);
        // Burned, she blinks on a clock running at 0.6 of the normal speed, with the opening
        // capped at 1.
        const float open = pose.mood == Mood::Burned ? std::min(CartoonFace::blink(life * 0.6, seed), 1.0f)
                                                     : CartoonFace::blink(life, seed);
        drawHead(p, look, pose, open, frizz);
        if (pose.mood == Mood::Scared)
            CartoonFace::sweatDrop(p, {0.36f, 0.22f + 0.03f * std::sin(t * 12.0f)}, 0.07f);
        if (pose.mood == Mood::Smashed) CartoonFace::dizzyStars(p, {0.0f, 0.38f}, {0.32f, 0.09f}, life);
    }
    if (pose.armsOverHead) {
        drawArm(p, look, -1.0f, pose.armL, pose.elbowL);
        drawArm(p, look, 1.0f, pose.armR, pose.elbowR);
    }
    // The head's scope has ended here, so the mouth's position is carried through headPose by
    // hand. The bubbles then start beside the mouth without being turned by the head's tilt.
    const Vec2 mouth = headPose.apply({0.0f, -0.18f});
    if (pose.mood == Mood::Drowning) CartoonFace::bubbles(p, mouth + Vec2{0.3f, 0.1f}, life, 0.9f, seed);
    if (pose.mood == Mood::Drowned)
        CartoonFace::bubbles(p, mouth + Vec2{0.3f, 0.1f}, life * 0.5, 0.7f, seed + 1.0f);
    if (pose.mood == Mood::Burned) CartoonFace::smoke(p, headPose.apply({0.0f, 0.35f}), life, 1.0f, seed);
}
}  // namespace

// drawGirl compares the skin name with this same "Burned", so both strings have to change
// together.
void GirlFigure::dress(SkeletonAnimation& skeleton) {
    for (const Clip& clip : kClips) skeleton.addAnimation(clip.name, clip.seconds);
    skeleton.addSkin("Burned");
}

SpriteRenderer::Art GirlFigure::art(float seed) {
    // The seed is captured by value, so the returned function does not depend on anything of the
    // caller's. The skeleton is looked up at each draw.
    return [seed](Painter& p, const SpriteRenderer& sprite) { drawGirl(p, sprite, seed); };
}
