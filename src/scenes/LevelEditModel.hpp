#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/Vec2.hpp"
#include "scenes/LevelFile.hpp"

class LevelTemplate;
class LevelTemplates;

// The level being edited: its JSON, the file it came from, what changed since it was saved and
// the steps to undo and redo. Every change goes through edit(), which checks the changed level
// with the level reader (scenes/LevelFile): a change that makes a good level wrong is refused
// with the reader's message ("...: /objects/3/size/0: must be above 0") and changes nothing.
// A file with an error opens as it is, its error kept (error()), so it can be mended in the
// editor and nothing of it is lost. Files are written in the level style (level/LevelFileStyle).
class LevelEditModel {
  public:
    static constexpr size_t kUndoSteps = 256;

    explicit LevelEditModel(const LevelTemplates& templates);

    const nlohmann::json& level() const { return level_; }
    // The checked level, when the JSON is a good level.
    const std::optional<LevelFile>& checked() const { return checked_; }
    // What is wrong with the level as it stands (file, JSON pointer, message), empty when nothing.
    const std::string& error() const { return error_; }
    // The file the level came from or was last saved to; none for a new level.
    const std::optional<std::filesystem::path>& file() const { return file_; }
    // Whether the level differs from what was last opened or saved, and the steps to undo and redo.
    bool unsaved() const { return level_ != saved_; }
    size_t undoDepth() const { return undo_.size(); }
    size_t redoDepth() const { return redo_.size(); }
    // Objects in the level's "objects" list (0 when it has none).
    size_t objectCount() const;
    // The level as the file would hold it.
    std::string text() const;

    // A new level: a ground, the heroine and the default star times; no file yet.
    void newLevel();
    // False (with `problem`) when the file cannot be read or is not JSON at all; the model is then
    // unchanged. A level that is JSON but wrong opens, its error kept.
    bool open(const std::filesystem::path& file, std::string& problem);
    // Writes the level to its file (save) or another (saveAs, which then becomes its file). A
    // failure is reported and changes nothing: the edits stay, still unsaved.
    bool save(std::string& problem);
    bool saveAs(const std::filesystem::path& file, std::string& problem);

    // One change of the level, undone as one step. False with the reader's message when it makes
    // a good level wrong (the level is then as it was).
    bool edit(const std::function<void(nlohmann::json& level)>& change, std::string& problem);
    // False when there is no step to take back (or forward).
    bool undo();
    bool redo();

    // A new object of a template at a point: its position there and a small valid value for each
    // field it must have (near the point), as a level file holds it.
    static nlohmann::json newObject(const LevelTemplate& levelTemplate, Vec2 at);
    // A level of one new object of the template at a point (the editor's palette shows it), or
    // nullopt when such a level is not good.
    std::optional<LevelFile> sample(const LevelTemplate& levelTemplate, Vec2 at) const;

    // The usual changes, built on edit().
    bool place(const std::string& prefab, Vec2 at, std::string& problem);
    // Move or delete the objects at these indices, as one step each.
    bool move(const std::vector<size_t>& objects, Vec2 by, std::string& problem);
    bool remove(const std::vector<size_t>& objects, std::string& problem);
    // Copies next to the originals (half a unit right and down); the copies are the last objects.
    bool duplicate(const std::vector<size_t>& objects, std::string& problem);
    // A member of an object ("size", "DragAndMoveScript/pinType") or, with no object, of the level.
    bool setField(std::optional<size_t> object, const std::string& path, const nlohmann::json& value,
                  std::string& problem);
    // The level's hint: the text of its first Hint object, if it has one.
    std::optional<std::string> hint() const;
    // Gives the first Hint object `text`, or adds a Hint over the play area with it (one step).
    bool setHint(const std::string& text, std::string& problem);

  private:
    // Reads the current JSON with the level reader: checked_ and error_.
    void check();
    std::string origin() const;

    const LevelTemplates& templates_;
    nlohmann::json level_;
    std::optional<LevelFile> checked_;
    std::string error_;
    std::optional<std::filesystem::path> file_;
    nlohmann::json saved_;  // as its file holds it (the level is unsaved while it differs)
    // Each step keeps the whole level before it: a level is a few kilobytes.
    std::deque<nlohmann::json> undo_;
    std::deque<nlohmann::json> redo_;
};
