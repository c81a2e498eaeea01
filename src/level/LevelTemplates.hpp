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
    // A new template; its fields are declared on the returned template. A name given twice is a
    // programming error (std::logic_error).
    LevelTemplate& add(std::string name, Prefab prefab, std::string summary);
    const LevelTemplate* find(std::string_view name) const;
    // The names, sorted (for messages).
    std::vector<std::string> names() const;
    // The templates in the order they were registered (for the documentation).
    const std::deque<LevelTemplate>& all() const { return templates_; }

  private:
    std::deque<LevelTemplate> templates_;  // stable: fields are pointed at by checked level files
    std::map<std::string, size_t, std::less<>> byName_;
};
