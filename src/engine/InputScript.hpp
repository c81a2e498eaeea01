#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/Vec2.hpp"

// A replayable list of input actions, each at a frame number (docs/input-script.md).
struct InputAction {
    struct Tap {
        std::string path;
    };
    struct Drag {
        Vec2 from, to;
        int frames;
    };  // world points
    struct TouchAt {
        std::string phase;
        Vec2 screen;
    };  // began, moved, stationary, ended
    struct Key {
        std::string name;
    };
    struct App {
        std::string what;
    };  // pause, resume, quit
    struct Clock {
        double seconds;
    };

    int64_t frame = 0;
    std::variant<Tap, Drag, TouchAt, Key, App, Clock> action;
};

class InputScript {
  public:
    using Actions = std::vector<InputAction>;

    // Limits (docs/input-script.md): what lies past them is an error like any other.
    static constexpr size_t kMaxFileBytes = 8 * 1024 * 1024;
    static constexpr size_t kMaxActions = 100000;
    static constexpr int64_t kMaxFrame = 10000000;    // about 46 hours of frames
    static constexpr int64_t kMaxDragFrames = 36000;  // ten minutes
    static constexpr float kMaxScreenCoordinate = 10000.0f;
    static constexpr double kMaxClockSeconds = 1e9;  // about 31 years either way
    static constexpr size_t kMaxTextLength = 1000;   // a tap path or a key name

    // Parses a script; on failure returns nullopt and sets `error` to a message naming the file
    // and the place in it (a JSON pointer such as "/3/drag/frames").
    static std::optional<InputScript> load(const std::filesystem::path& file, std::string& error);
    // The same for a script's text; `origin` names it in messages.
    static std::optional<InputScript> parse(const std::string& text, const std::string& origin,
                                            std::string& error);

    const std::vector<InputAction>& actions() const { return actions_; }

  private:
    Actions actions_;
};
