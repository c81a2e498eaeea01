#pragma once

#include "engine/Vec2.hpp"
#include "render/Color.hpp"

class Painter;

// The parts of the characters' faces, drawn in the figure's own units: eyes that blink and look
// about, brows and mouths that show the mood, and the little signs of trouble (a sweat drop,
// stars circling a dizzy head, rising bubbles, smoke). Shared by the heroine, the ducks and the
// dinosaur so that a mood reads the same on every face.
class CartoonFace {
  public:
    enum class Mouth { Smile, Grin, Open, Shout, Small, Wavy, Flat, Fangs };

    struct Eye {
        Vec2 centre;
        Vec2 radii;
        float open = 1.0f;        // 1 open, 0 shut (a blink)
        Vec2 look{};              // where the iris turns, -1..1 each way
        float irisScale = 0.78f;  // of the eye's size; small pupils read as fright
        Color iris;
        bool lashes = false;
        bool outerIsRight = true;  // which side the lashes sweep to
    };

    // How far open the eyes are at `time`: shut for a moment every few seconds, at a rhythm of
    // its own for each `seed`, with now and then a double blink.
    static float blink(double time, float seed);

    static void eye(Painter& p, const Eye& eye);
    // Eyes shut tight against water or pain: a ">" or "<".
    static void squeezedEye(Painter& p, Vec2 centre, float size, bool pointsRight);
    // Knocked out.
    static void crossedEye(Painter& p, Vec2 centre, float size);
    // Calm, shut eyes: a curve.
    static void closedEye(Painter& p, Vec2 centre, float size, bool happy);
    // `lift` raises the inner end (worry) when positive, lowers it (anger) when negative.
    static void brow(Painter& p, Vec2 centre, float width, float lift, bool rightBrow, Color color);
    // `open`, 0 to 1, is how far an open shape gapes (a smile ignores it).
    static void mouth(Painter& p, Mouth shape, Vec2 centre, float width, float open);
    static void blush(Painter& p, Vec2 centre, Vec2 radii, float alpha = 0.55f);
    static void sweatDrop(Painter& p, Vec2 centre, float size, float alpha = 1.0f);
    // Stars circling over a dizzy head.
    static void dizzyStars(Painter& p, Vec2 centre, Vec2 radii, double time);
    // Bubbles rising from `mouth` for `time` seconds (looping), drifting as they go.
    static void bubbles(Painter& p, Vec2 mouth, double time, float height, float seed);
    // Wisps of smoke rising from `at`.
    static void smoke(Painter& p, Vec2 at, double time, float height, float seed);
};
