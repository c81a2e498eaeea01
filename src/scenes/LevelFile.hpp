#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Vec2.hpp"
#include "engine/render/RectF.hpp"
#include "level/LevelManagerScript.hpp"

class LevelPrefabs;

// One object of a level file: the template to copy, where, and the designer fields the file gave
// (already checked against the template's fields, so the reads below cannot meet a wrong type).
struct LevelObject {
    std::string prefab;
    Vec2 position{};
    float rotation = 0.0f;
    nlohmann::json fields = nlohmann::json::object();  // the object minus prefab/position/rotation
    std::string pointer;                               // where it sits in the file ("/objects/3")

    bool has(std::string_view name) const { return fields.contains(name); }
    float number(std::string_view name, float fallback) const;
    int integer(std::string_view name, int fallback) const;
    bool boolean(std::string_view name, bool fallback) const;
    std::string string(std::string_view name, std::string_view fallback = {}) const;
    Vec2 vec2(std::string_view name, Vec2 fallback) const;
    RectF rect(std::string_view name, RectF fallback) const;
    // A list of points or of names; empty when the file gave none.
    std::vector<Vec2> points(std::string_view name) const;
    std::vector<std::string> strings(std::string_view name) const;
    // A component's section, read the same way; empty when the file gave none.
    LevelObject section(std::string_view name) const;
};

// A level file (docs/level-format.md): the level type, the three star thresholds and the objects.
// Loading checks everything against the templates and the limits below; a wrong file gives an
// error naming the file and the place in it as a JSON pointer (".../Level3.json: /objects/3/size:
// ..."), never a partial level.
struct LevelFile {
    static constexpr size_t kMaxFileBytes = 4 * 1024 * 1024;
    static constexpr size_t kMaxObjects = 5000;
    static constexpr double kMaxStarTime = 3600.0;  // seconds

    LevelManagerScript::LevelType levelType = LevelManagerScript::LevelType::RescueDuck;
    float oneStarTime = 0.0f;
    float twoStarsTime = 0.0f;
    float threeStarsTime = 0.0f;
    std::vector<LevelObject> objects;

    static std::optional<LevelFile> load(const std::filesystem::path& file, const LevelPrefabs& prefabs,
                                         std::string& error);
    // `origin` names the text in messages (the file's path).
    static std::optional<LevelFile> parse(const std::string& text, const std::string& origin,
                                          const LevelPrefabs& prefabs, std::string& error);
};
