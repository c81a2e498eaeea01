#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Vec2.hpp"
#include "scenes/LevelEditModel.hpp"
#include "scenes/LevelSolveJob.hpp"

// What the level editor keeps while its scene is built again after every change and while a
// play-test runs in a scene of its own: the level being edited and the editor's view of it
// (selection, snap, zoom and pan, the template picked in the palette, the last message). One per
// run, forgotten when the run ends; the run report's `editor` section reads it.
class LevelEditorSession {
  public:
    static constexpr float kGrid = 0.1f;   // the snap grid, world units
    static constexpr float kNudge = 0.1f;  // an arrow key's step
    static constexpr float kMinZoom = 0.25f;
    static constexpr float kMaxZoom = 4.0f;

    LevelEditModel model;
    std::vector<size_t> selection;  // indices into the level's objects
    bool snap = true;
    float zoom = 1.0f;       // 1: the whole play view fits between the editor's panels
    Vec2 pan{};              // the view's centre, world units
    std::string picked;      // the template the next press on the level places
    std::string message;     // the last refusal or failure, shown under the tool bar
    std::string inspecting;  // the field of the selection being edited in the inspector
    bool asking = false;     // the ask about unsaved changes is up
    // The solver: its command before its options (the game's own program), its run on the level
    // (kept while the editor's scene is built again), whether its panel shows, and the input
    // script of a plan the next play-test replays.
    std::vector<std::string> solver = {"/proc/self/exe"};
    std::unique_ptr<LevelSolveJob> solve;
    bool showSolve = false;
    std::optional<nlohmann::json> replay;
    // The input of the last play-test (an input script) and how it ended: won, lost, neither.
    nlohmann::json recording = nlohmann::json::array();
    std::string recordedOutcome;
    // Writes the recording beside the level's file as its solution (LevelN.solution.json) or as
    // its next losing line (LevelN.loseK.json); false with `problem` when it cannot.
    bool keepRecording(bool asSolution, std::string& problem);

    // The session of this run (made on first use).
    static LevelEditorSession& get();
    static bool active() { return current_ != nullptr; }
    // Starts editing `file` (or a new level); a file that cannot be opened leaves a new level
    // and says why in `message`.
    void start(const std::optional<std::filesystem::path>& file);
    // The file a level saved under `name` goes to: userLevels()/NAME.json. Only letters, digits,
    // "-" and "_" are taken from the name (a name cannot reach outside the folder); nullopt for
    // a name with none of them.
    std::optional<std::filesystem::path> userFile(const std::string& name) const;
    // A point on the snap grid (when snapping).
    Vec2 snapped(Vec2 world) const;
    // The title: the file's name, "*" while unsaved.
    std::string title() const;
    // The level scene name the solver is given: the file's when it is a level's ("Level12"),
    // else "Level1".
    std::string levelName() const;
    // The palette's copy of the templates' i-th: a level of one new object of it, out of the
    // camera's view (made on first use; null when the template has none).
    const LevelFile* paletteSample(size_t templateIndex);
    // Drops selected indices that no longer name an object.
    void keepSelectionValid();

    static void registerReport();
    // Where the player's own levels go: the data folder's levels/ (set by the app).
    static void setUserLevels(std::filesystem::path folder) { userLevels_ = std::move(folder); }
    static const std::filesystem::path& userLevels() { return userLevels_; }

  private:
    LevelEditorSession();
    std::vector<std::optional<LevelFile>> samples_;
    bool samplesMade_ = false;
    static std::unique_ptr<LevelEditorSession> current_;
    static std::filesystem::path userLevels_;
    static const bool forgottenWithTheRun_;
};
