#pragma once

#include <string>

#include "ui/Sprite.hpp"

// One day of the daily-reward calendar: what is given ("Coins", "Energy" or "Hammer", compared
// exactly; any other unit gives nothing), how much, and its picture.
struct Reward {
    std::string unit;
    int reward = 0;
    Sprite sprite;
};
