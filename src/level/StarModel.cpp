#include "level/StarModel.hpp"

#include <cmath>

StarModel::Times StarModel::of(int actions, double seconds) {
    const double three = seconds + kSecondsPerAction * actions + kSecondsToLook;
    // A hair above a whole second is rounding noise of the timer, not a second more.
    auto up = [](double t) { return static_cast<int>(std::ceil(t - 1e-6)); };
    return {up(three), up(three * kTwoStarsFactor), up(three * kOneStarFactor)};
}
