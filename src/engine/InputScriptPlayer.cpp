#include "engine/InputScriptPlayer.hpp"

#include <algorithm>

#include "engine/Camera.hpp"
#include "engine/Engine.hpp"

InputScriptPlayer::InputScriptPlayer(InputScript script, TapResolver resolveTap, ClockAdvance advanceClock)
    : script_(std::move(script)),
      resolveTap_(std::move(resolveTap)),
      advanceClock_(std::move(advanceClock)) {}

bool InputScriptPlayer::finished() const {
    return next_ >= script_.actions().size() && pending_.empty();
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
    // Stable order: steps of one drag run in frame order, drags in script order.
    std::stable_sort(pending_.begin(), pending_.end(),
                     [](const Pending& a, const Pending& b) { return a.frame < b.frame; });
    size_t due = 0;
    while (due < pending_.size() && pending_[due].frame <= frame) pending_[due++].apply(engine);
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(due));
    return true;
}

namespace {
Vec2 toScreen(Vec2 world) {
    Camera* camera = Camera::main();
    return camera ? camera->worldToScreenPoint(world) : world;
}
}  // namespace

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
                // World points are turned into screen points when each step runs, with the camera of that
                // moment.
                Vec2 from = a.from, to = a.to;
                pending_.push_back({at, [from](Engine& e) { e.input().pointerDown(toScreen(from)); }});
                for (int k = 1; k <= a.frames; ++k) {
                    float t = static_cast<float>(k) / static_cast<float>(a.frames);
                    pending_.push_back({at + k, [from, to, t](Engine& e) {
                                            e.input().pointerMove(toScreen(Vec2::lerp(from, to, t)));
                                        }});
                }
                pending_.push_back(
                    {at + a.frames + 1, [to](Engine& e) { e.input().pointerUp(toScreen(to)); }});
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
