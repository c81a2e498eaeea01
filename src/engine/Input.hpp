#pragma once

#include <deque>
#include <set>
#include <string>

#include "engine/Vec2.hpp"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// The first touch as game code sees it in one frame. Positions are screen points of the
// 1080 x 1920 reference canvas, origin at the top left, y down.
struct Touch {
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    int fingerId = 0;
};

// Collects raw pointer and key events (from the window's mouse or an input script) and turns
// them, once per frame, into the first touch and its phase. A press and a release that arrive
// within one frame still give a Began frame followed by an Ended frame.
class InputState {
  public:
    // Raw events, in screen points of the reference canvas.
    void pointerDown(Vec2 screen);
    void pointerMove(Vec2 screen);
    void pointerUp(Vec2 screen);
    void keyDown(const std::string& key);
    void keyUp(const std::string& key);
    // The mouse wheel (notches, away from the user positive) and a drag with its middle button
    // (screen points moved): what a view pans and zooms by.
    void wheel(float notches);
    void middleDrag(Vec2 screenDelta);

    // Frame phase 1: fold the queued events into this frame's touch and keys.
    void latch();

    // 1 from the frame a press begins to the frame it ends (included), else 0.
    int touchCount() const { return touching_ ? 1 : 0; }
    const Touch& touch() const { return touch_; }
    // Whether the pointer is down now, and where it was last seen.
    bool isPointerHeld() const { return held_; }
    Vec2 pointerPosition() const { return rawPosition_; }
    // True only in the frame the key went down.
    bool keyPressedThisFrame(const std::string& key) const { return pressedThisFrame_.count(key) > 0; }
    bool keyHeld(const std::string& key) const { return keysHeld_.count(key) > 0; }
    float wheelThisFrame() const { return wheel_; }
    Vec2 middleDragThisFrame() const { return middleDrag_; }

  private:
    enum class Kind { Down, Move, Up };
    struct Event {
        Kind kind;
        Vec2 position;
    };

    std::deque<Event> events_;
    bool held_ = false;      // pointer currently down (after latching)
    bool touching_ = false;  // a touch exists this frame (true on its Ended frame too)
    Touch touch_;
    Vec2 rawPosition_{};
    std::set<std::string> keysHeld_;
    std::set<std::string> keysDownQueued_;
    std::set<std::string> pressedThisFrame_;
    float wheelQueued_ = 0.0f, wheel_ = 0.0f;
    Vec2 middleDragQueued_{}, middleDrag_{};
};

// Static access to the running engine's input, the way game code reads it.
class Input {
  public:
    // At most one touch, the first: getTouch reads no `index`.
    static int touchCount();
    static Touch getTouch(int index);
    // Key names: "R", "Escape", "F3", "F11", "Space", ...; Escape is the phone's back button.
    static bool getKeyDown(const std::string& key);
    // getKeyDown: only in the frame the key went down; getKey: while it is held.
    static bool getKey(const std::string& key);
    // Wheel notches and middle-button drag of this frame (0 when none).
    static float wheelDelta();
    static Vec2 middleDragDelta();
};

// The reference screen every input and UI coordinate is expressed in.
class Screen {
  public:
    static constexpr int width = 1080;
    static constexpr int height = 1920;
};
