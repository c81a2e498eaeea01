#include "engine/InputScriptPlayer.hpp"

#include <algorithm>

#include "engine/Camera.hpp"
#include "engine/Engine.hpp"

InputScriptPlayer::InputScriptPlayer(InputScript script, TapResolver resolveTap, ClockAdvance advanceClock)
    : script_(std::move(script)),
      resolveTap_(std::move(resolveTap)),
      advanceClock_(std::move(advanceClock)) {}

bool InputScriptPlayer::finished() const {
    return next_ >= script_.actions().size() && drags_.empty();
}

bool InputScriptPlayer::beforeFrame(Engine& engine, std::string& error) {
    // The frame about to run gets number frameCount + 1 (frames count from 1).
    const int64_t frame = engine.clock().frameCount + 1;
    const auto& actions = script_.actions();
    while (next_ < actions.size() && actions[next_].frame <= frame) {
        schedule(actions[next_], engine, error);
        ++next_;
        if (!error.empty()) return false;
    }
    // Drags in script order, each one step a frame (catching up if a frame was skipped).
    for (Drag& drag : drags_) {
        while (drag.nextStep <= drag.motion.frames + 1 && drag.firstFrame + drag.nextStep <= frame)
            step(drag, drag.nextStep++, engine);
    }
    std::erase_if(drags_, [](const Drag& d) { return d.nextStep > d.motion.frames + 1; });
    return true;
}

namespace {
Vec2 toScreen(Vec2 world) {
    Camera* camera = Camera::main();
    return camera ? camera->worldToScreenPoint(world) : world;
}
}  // namespace

void InputScriptPlayer::step(const Drag& drag, int index, Engine& engine) {
    // World points are turned into screen points when each step runs, with the camera of that
    // moment: down at `from`, `frames` moves to `to`, up at `to` on the frame after.
    const InputAction::Drag& d = drag.motion;
    if (index == 0) {
        engine.input().pointerDown(toScreen(d.from));
    } else if (index <= d.frames) {
        const float t = static_cast<float>(index) / static_cast<float>(d.frames);
        engine.input().pointerMove(toScreen(Vec2::lerp(d.from, d.to, t)));
    } else {
        engine.input().pointerUp(toScreen(d.to));
    }
}

void InputScriptPlayer::schedule(const InputAction& entry, Engine& engine, std::string& error) {
    const int64_t at = std::max<int64_t>(entry.frame, engine.clock().frameCount + 1);
    InputState& input = engine.input();
    std::visit(
        [&](const auto& a) {
            using A = std::decay_t<decltype(a)>;
            if constexpr (std::is_same_v<A, InputAction::Tap>) {
                std::optional<Vec2> p = resolveTap_ ? resolveTap_(a.path) : std::nullopt;
                if (!p) {
                    error = "input script: frame " + std::to_string(entry.frame) +
                            ": no active UI object \"" + a.path + "\" to tap";
                    return;
                }
                input.pointerDown(*p);
                input.pointerUp(*p);
            } else if constexpr (std::is_same_v<A, InputAction::Drag>) {
                // Played a step a frame by beforeFrame(): a long drag costs no memory up front.
                drags_.push_back({a, at, 0});
            } else if constexpr (std::is_same_v<A, InputAction::TouchAt>) {
                if (a.phase == "began")
                    input.pointerDown(a.screen);
                else if (a.phase == "moved")
                    input.pointerMove(a.screen);
                else if (a.phase == "ended")
                    input.pointerUp(a.screen);
            } else if constexpr (std::is_same_v<A, InputAction::Key>) {
                input.keyDown(a.name);
                input.keyUp(a.name);
            } else if constexpr (std::is_same_v<A, InputAction::App>) {
                if (a.what == "pause")
                    engine.sendApplicationPause(true);
                else if (a.what == "resume")
                    engine.sendApplicationPause(false);
                else
                    engine.requestQuit();
            } else {
                if (advanceClock_) advanceClock_(a.seconds);
            }
        },
        entry.action);
}
