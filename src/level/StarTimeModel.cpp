/*
 * Multiplies before rounding: 4 actions in 10.2 s make 18.2, giving 19, 37 and 73.
 */
#include "level/StarTimeModel.hpp"

#include <cmath>

StarTimeModel StarTimeModel::suggest(int actions, double winningTime) {
    const double three = winningTime + kSecondsPerAction * actions + kSecondsToStart;
    return {std::ceil(three), std::ceil(three * kTwoStarsFactor), std::ceil(three * kOneStarFactor)};
}
