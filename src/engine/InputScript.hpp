#pragma once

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
    // Parses a script; on failure returns nullopt and sets `error` to a message naming the file
    // and the place in it (a JSON pointer such as "/3/drag/frames").
    static std::optional<InputScript> load(const std::filesystem::path& file, std::string& error);
    static std::optional<InputScript> parse(const std::string& text, const std::string& origin,
                                            std::string& error);

    const std::vector<InputAction>& actions() const { return actions_; }

  private:
    std::vector<InputAction> actions_;
};
