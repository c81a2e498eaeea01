#pragma once

#include <vector>

class BackHandler;
class Scene;

// The one rule for the back key in every scene: a press goes to the top-most open BackHandler,
// and to that one only. Top-most is the drawing order: handlers outside any canvas (a level's or a
// menu's own logic) lie under all UI, in creation order; handlers in the UI follow their canvases
// by sorting order and, within a canvas, a parent before its children and earlier children before
// later ones, so what is drawn last hears the press first. Handlers on inactive objects take part
// when they say they are open (a pop-up wanted by a flag, shown on the next frame).
//
// The UI event system sends the key here once per frame, after the frame's touch.
class BackKey {
  public:
    static constexpr const char* kKeyName = "Escape";

    // Gives one press to the top-most open handler; false when no handler was open.
    static bool dispatch(Scene& scene);
    // Every handler of the scene, top-most first, open or not.
    static std::vector<BackHandler*> inPressOrder(const Scene& scene);
    // The handler a press would reach now, or null.
    static BackHandler* target(const Scene& scene);
};
