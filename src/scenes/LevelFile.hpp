#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/Vec2.hpp"
#include "level/LevelManagerScript.hpp"
#include "level/LevelTemplate.hpp"

class LevelTemplates;

// One object of a level file: the template to copy, where, and the designer fields the file
// gave, each checked against its declaration and held as the value it sets.
struct LevelObject {
    const LevelTemplate* levelTemplate = nullptr;
    Vec2 position{};
    float rotation = 0.0f;
    std::vector<LevelTemplate::Setting> settings;  // in the template's order of declaration
    std::string pointer;                           // where it sits in the file ("/objects/3")

    const std::string& prefab() const { return levelTemplate->name(); }
    // What the object is, as text: its template, place and values. Two objects with the same key
    // are the same object; the level is built in the order of the keys (LevelFile::buildOrder).
    std::string key() const;
    // Copies the template into `scene` with the file's values (before the copy wakes).
    GameObject& place(Scene& scene) const {
        return levelTemplate->place(scene, position, rotation, settings);
    }
};

// A level file (docs/level-format.md): the level type, the three star thresholds and the objects.
// Loading checks everything against the templates and the limits below; a wrong file gives an
// error naming the file and the place in it as a JSON pointer (".../Level3.json: /objects/3/size:
// ..."), never a partial level. The file holds pointers into the templates it was read against,
// which must outlive it.
struct LevelFile {
    static constexpr size_t kMaxFileBytes = 4 * 1024 * 1024;
    static constexpr size_t kMaxObjects = 5000;
    static constexpr double kMaxStarTime = 3600.0;  // seconds
    static constexpr size_t kMaxNoteChars = 2000;

    LevelManagerScript::LevelType levelType = LevelManagerScript::LevelType::RescueDuck;
    float oneStarTime = 0.0f;
    float twoStarsTime = 0.0f;
    float threeStarsTime = 0.0f;
    std::vector<LevelObject> objects;
    // "designNotes": a puzzle rule the level waives and the designer's reason, by rule name.
    std::vector<std::pair<std::string, std::string>> designNotes;
    // "solverDepth": the most actions a plan of the level solver has on this level (0: the
    // solver's own default), for the levels whose shortest win is longer than that.
    int solverDepth = 0;
    static constexpr int kMaxSolverDepth = 8;
    static constexpr int kDefaultSolverDepth = 4;  // the solver's plans on a level without one

    // The objects in the order they are built in: by key, whatever their order in the file, so
    // that the order of creation (of bodies, contacts, updates) and with it the outcome of play
    // does not depend on where an object is listed.
    std::vector<const LevelObject*> buildOrder() const;

    // The level in `file`, or nothing with `error` naming the file and the place.
    static std::optional<LevelFile> load(const std::filesystem::path& file, const LevelTemplates& templates,
                                         std::string& error);
    // `origin` names the text in messages (the file's path).
    static std::optional<LevelFile> parse(const std::string& text, const std::string& origin,
                                          const LevelTemplates& templates, std::string& error);
};
