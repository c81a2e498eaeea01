#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class LevelField;
class LevelTemplate;
class LevelTemplates;

// The one style level files are written in, by `ferrowin --format-level` and by the level editor:
//
//   {
//     "levelType": "GetRing",
//     ...
//     "objects": [
//       { "prefab": "Wall", "position": [-5.35, -0.3], "size": [0.5, 14.4] },
//       ...
//     ]
//   }
//
// Keys come in a fixed order: the level's own fields first, then each object's `prefab`,
// `position`, `rotation`, then its template's fields and sections in the order the template
// declares them (keys the templates do not know follow, sorted). Every object gets one line of
// its own when that line fits in kWidth columns; one that does not is opened up, a member a line,
// and so on inward. Numbers keep at most kDecimals decimals. Two spaces indent each level.
class LevelFileStyle {
  public:
    static constexpr size_t kWidth = 100;
    static constexpr int kDecimals = 3;

    explicit LevelFileStyle(const LevelTemplates& templates) : templates_(templates) {}

    // The level's text in the style, ending with a newline.
    std::string write(const nlohmann::json& level) const;

    // Writes a level's text to "<file>.new" and renames it over the file, so a failed write never
    // leaves half a level; false with `problem` (naming the file) when it cannot.
    static bool writeWhole(const std::filesystem::path& file, const std::string& text, std::string& problem);
    // A number as the style writes it: rounded to kDecimals, no trailing zeros, never "-0".
    static std::string number(double value);
    // The keys of the level's top object in the style's order.
    static std::vector<std::string> topKeys(const nlohmann::json& level);

  private:
    // Where a value sits, which decides the order of its keys and whether it may share a line.
    struct Place {
        enum class Kind { Top, ObjectList, Object, Section, Plain };
        Kind kind = Kind::Plain;
        const LevelTemplate* levelTemplate = nullptr;     // of an Object or Section, when known
        const std::vector<LevelField>* fields = nullptr;  // of a Section
    };

    std::vector<std::string> keysOf(const nlohmann::json& object, const Place& place) const;
    Place placeOf(const Place& parent, const nlohmann::json& parentValue, const std::string& key) const;
    void put(std::string& out, const nlohmann::json& value, const Place& place, size_t indent,
             const std::string& lead, bool last) const;
    std::string inlined(const nlohmann::json& value, const Place& place) const;

    const LevelTemplates& templates_;
};
