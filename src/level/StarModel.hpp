#pragma once

// The star times of a level from a model of a player, not from the scripted solution: a player
// who looks before each pull takes the shortest win's time, 1.5 s more for each of its actions,
// and 2 s to take the level in; three stars for that, two for twice it, one for four times it,
// each rounded up to whole seconds. The level checker fails a level whose times differ.
class StarModel {
  public:
    static constexpr double kSecondsPerAction = 1.5;
    static constexpr double kSecondsToLook = 2.0;
    static constexpr double kTwoStarsFactor = 2.0;
    static constexpr double kOneStarFactor = 4.0;

    struct Times {
        int three = 0, two = 0, one = 0;
        bool operator==(const Times&) const = default;
    };
    // For a shortest win of `actions` actions won in `seconds`.
    static Times of(int actions, double seconds);
};
