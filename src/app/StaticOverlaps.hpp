#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The fixed bodies of a level file (walls, ground, the woods, bamboo) that overlap one another
// by more than a joint: a quarter of the smaller one's area or more lies inside the other. Walls
// meeting at a corner, a wall standing on the ground or a plank resting on a wall are joints; a
// wall inside another, or a plank sunk into the ground, is an accident the level checker reports.
class StaticOverlaps {
  public:
    static constexpr double kShareOfSmaller = 0.25;

    // One line per overlapping pair ("Wall /objects/3 and Wall /objects/9 overlap: 62 % of the
    // smaller"); empty when none do or the file cannot be read (the checker names that itself).
    static std::vector<std::string> of(const std::filesystem::path& levelFile);
};
