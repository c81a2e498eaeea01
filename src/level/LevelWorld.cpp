/*
 * Turns a level number into its world, and a world into the title and backdrop that lookOf() finds
 * in one table.
 */
#include "level/LevelWorld.hpp"

#include <algorithm>
#include <array>

#include "art/Palette.hpp"

namespace {
struct WorldLook {
    const char* name;
    LevelWorld::Backdrop backdrop;
};

constexpr std::array<WorldLook, LevelWorld::kNamedWorlds> kWorlds{{
    {"Sunny Meadow", {Palette::SkyTop, Palette::SkyBottom}},
    {"Sandy Dunes", {Palette::DesertTop, Palette::DesertBottom}},
    {"Crystal Cave", {Palette::CaveTop, Palette::CaveBottom}},
    {"Fire Mountain", {Palette::VolcanoTop, Palette::VolcanoBottom}},
}};

// Clamping makes every int a valid index: world 0 reads the first row, world 7 the fourth.
const WorldLook& lookOf(int world) {
    return kWorlds[static_cast<size_t>(std::clamp(world, 1, LevelWorld::kNamedWorlds) - 1)];
}
}  // namespace

int LevelWorld::of(int level) {
    // Levels 1 to 15 give world 1; level 16 gives 15 / 15 + 1 = 2.
    return level < 1 ? 0 : (level - 1) / kLevelsPerWorld + 1;
}

std::string LevelWorld::title(int world) {
    if (world < 1) return "";
    const std::string number = "World " + std::to_string(world);
    return world <= kNamedWorlds ? number + ": " + lookOf(world).name : number;
}

LevelWorld::Backdrop LevelWorld::backdrop(int world) {
    return lookOf(world).backdrop;
}
