#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/Vec2.hpp"

// What a player can do in a level, read from the level file itself: every pin (pulled fully; a
// `Normal` pin also halfway, and pushed back in after a full pull), pins that fall out when pulled
// to their spot, sliding pins, rotating pins
// (a short and a long swipe each way), wood that a tap breaks, crates (dragged to a handful of
// free places on a coarse grid) and fruit to tap. Each way of using a control is a gesture: a
// drag between two world points over a number of frames (a tap is a drag of one frame that
// does not move).
class LevelControls {
  public:
    struct Gesture {
        std::string label;  // "pull fully", "swipe right, long", "drag to (-1.75, -7.20)"
        Vec2 from, to;
        int frames = 1;
    };
    struct Control {
        std::string name;  // "pin at (-1.10, 4.95)"
        std::vector<Gesture> gestures;
        // A control that only exists once another one was used with its first gesture (a pin
        // pushed back in after it was pulled fully out): the index of that control, else -1.
        int after = -1;
    };

    // The controls of a level file, in file order; nullopt with `error` when it cannot be read.
    static std::optional<LevelControls> fromFile(const std::filesystem::path& file, std::string& error);

    const std::vector<Control>& controls() const { return controls_; }
    // The level's own "solverDepth" (the most actions a plan needs there), 0 when it has none.
    int solverDepth() const { return solverDepth_; }
    // "pull fully: pin at (-1.10, 4.95)"
    std::string describe(int control, int gesture) const;

    // The control and gesture a recorded drag is (its start within reach of the control and its
    // end nearest the gesture's), or nullopt.
    struct Use {
        int control = -1;
        int gesture = -1;
    };
    std::optional<Use> match(Vec2 from, Vec2 to) const;

  private:
    std::vector<Control> controls_;
    int solverDepth_ = 0;
};
