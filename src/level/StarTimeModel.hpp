#pragma once

// Star times from a model of a player rather than from the scripted solution: a player looks
// before each action and takes a moment to start. For the shortest win of a level (its number of
// actions and its winning time):
//
//   three stars = time + kSecondsPerAction x actions + kSecondsToStart
//   two stars   = kTwoStarsFactor x that,  one star = kOneStarFactor x that
//
// each rounded up to whole seconds.
struct StarTimeModel {
    static constexpr double kSecondsPerAction = 1.5;
    static constexpr double kSecondsToStart = 2.0;
    static constexpr double kTwoStarsFactor = 2.0;
    static constexpr double kOneStarFactor = 4.0;

    double threeStars = 0, twoStars = 0, oneStar = 0;

    static StarTimeModel suggest(int actions, double winningTime);
};
