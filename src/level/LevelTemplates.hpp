#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "level/LevelTemplate.hpp"

// The templates level files are built from, by name. Each subsystem registers its own
// (FurnitureTemplates, PinTemplates, LiquidTemplates, CharacterTemplates ...: a
// `registerAll(LevelTemplates&)` each); level files are read against the set
// (scenes/LevelFile) and docs/level-format.md shows it (LevelTemplateDoc).
class LevelTemplates {
  public:
    // Bodies that move, placed one by one (pins, characters, boulders, single drops): all of them
    // may start on one point, and the first step of a pile of N makes about N * N / 2 touches, so
    // a level may hold only so many. At this limit the worst pile still takes less than 100 ms a
    // frame and about 150 MB (bench/WorstLevelBench.cpp).
    static constexpr double kMaxMovingBodies = 250;
    // The budget every moving body counts toward (kMaxMovingBodies a level).
    static const LevelTemplate::Budget& movingBodyBudget();

    // A new template; its fields are declared on the returned template. A name given twice is a
    // programming error (std::logic_error).
    LevelTemplate& add(std::string name, Prefab prefab, std::string summary);
    // The template of that name, else null.
    const LevelTemplate* find(std::string_view name) const;
    // The names, sorted (for messages).
    std::vector<std::string> names() const;
    // The templates in the order they were registered (for the documentation).
    const std::deque<LevelTemplate>& all() const { return templates_; }

  private:
    std::deque<LevelTemplate> templates_;  // stable: fields are pointed at by checked level files
    std::map<std::string, size_t, std::less<>> byName_;
};
