#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/InputScript.hpp"

class Engine;

// Plays an input script into the engine, one frame at a time, before the frame runs: taps press
// and release at a UI object's centre, drags move the first touch between world points, touches
// set a phase at a screen point, keys are pressed, app events reach the components, and clock
// actions move the device clock on.
class InputScriptPlayer {
  public:
    using TapResolver = std::function<std::optional<Vec2>(const std::string& path)>;
    using ClockAdvance = std::function<void(double seconds)>;

    // `resolveTap` finds the screen point of a tap's object path; `advanceClock` moves the device clock on.
    InputScriptPlayer(InputScript script, TapResolver resolveTap, ClockAdvance advanceClock);

    // Feeds the actions due at the engine's next frame. False, with `error` set, when an action
    // cannot be carried out (a tap on an object that is not there).
    bool beforeFrame(Engine& engine, std::string& error);
    // True once every action was fed and every drag has released.
    bool finished() const;

  private:
    struct Drag {
        InputAction::Drag motion;
        int64_t firstFrame;  // the frame of the press
        int nextStep;        // 0 press, 1..frames moves, frames + 1 release
    };
    void schedule(const InputAction& action, Engine& engine, std::string& error);
    static void step(const Drag& drag, int index, Engine& engine);

    InputScript script_;
    TapResolver resolveTap_;
    ClockAdvance advanceClock_;
    size_t next_ = 0;
    std::vector<Drag> drags_;  // drags under way, in script order
};
