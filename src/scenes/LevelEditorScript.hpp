#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/Vec2.hpp"

class GameObject;
class Image;
class InputField;
class LevelEditorSession;
class Text;

// The level editor at work (docs/editor.md): presses on the level select, move and box-select
// its objects, a template picked in the palette is placed where the level is pressed next, and
// the keys and buttons of the tool bar act on the level (LevelEditorSession's model). After each
// change of the level the scene is built again from it, so the level always looks as play shows
// it. The world stands still while the editor is open.
class LevelEditorScript : public Component {
  public:
    static constexpr const char* kScene = "LevelEditor";
    static constexpr const char* kPlayScene = "LevelEditorPlay";
    // The level settings' row for the level's hint (the text of its first Hint object).
    static constexpr const char* kHintField = "hint";

    // Set by the scene's builder.
    Ref<Text> title;
    Ref<Text> message;
    Ref<Image> box;              // the rectangle of a box selection being drawn
    Ref<InputField> valueField;  // the inspector's value of the field being edited
    Ref<InputField> nameField;   // the file name for Save As and Open
    Ref<GameObject> askPanel;    // "Save changes?" on closing with unsaved changes
    // The objects of the level as placed in the scene, by their index in the file.
    std::vector<Ref<GameObject>> placed;
    // The marks of the selected object's handles, by handle name.
    std::vector<std::pair<std::string, Ref<Image>>> handleMarks;

    void awake() override;
    void onDestroy() override;
    void update() override;

    // The tool bar.
    void onNew();
    void onSave();
    void onSaveAs();  // under the name in nameField, in the player's levels folder
    void onOpen();    // the file named in nameField (a path)
    void onUndo();
    void onRedo();
    void onDelete();
    void onDuplicate();
    // Snapping on or off; zoom by a factor (within the session's limits); pan by a world offset.
    void onSnap();
    void onZoom(float factor);
    void onPan(Vec2 by);
    // Play-tests the level; a level with an error says so and stays in the editor.
    void onPlay();
    // Shows (or hides) the level's own fields in the inspector.
    void onLevelSettings();
    void onClose();                // asks first when there are unsaved changes
    void onAskAnswer(int answer);  // 0 save, 1 discard, 2 cancel
    // The palette and the inspector.
    void pick(const std::string& prefab);
    // Edits `field` of the selected object; onValue() sets it from text (read as JSON when it parses).
    void inspect(const std::string& field);
    void onValue(const std::string& text);
    // Moves the selection by `by` as one step.
    void nudge(Vec2 by);
    // The solve panel: runs the solver on the level (or shows its panel again), and replays a
    // listed plan of its report in the play-test.
    void onSolve();
    void onHideSolve();
    // Sets the three star times the player model gives for the solver's shortest win (one step).
    void onUseSuggestedStars();
    // After a play-test: keep its input as the solution (true), as a losing line (false), or
    // drop it (nullopt).
    void onKeepRecording(std::optional<bool> asSolution);
    // Play-tests the report's plan `index`; nothing for an index past the list.
    void replayPlan(size_t index);

    // Set by the builder: the solve panel's progress bar and its line.
    Ref<Image> progressBar;
    Ref<Text> progressText;

  private:
    LevelEditorSession& session() const;
    void changed(bool ok, const std::string& problem);
    void rebuild();
    void keys();
    void followSolve();
    void pointer();
    void pressAt(Vec2 world);
    void dragTo(Vec2 world);
    void releaseAt(Vec2 world);
    // The object under a world point, if any (the last placed wins, as it is drawn on top).
    std::optional<size_t> objectAt(Vec2 world) const;
    Vec2 anchorOf(size_t index) const;

    bool pressHandle(Vec2 world);
    // The template of the palette entry under a screen point, if one is there.
    std::optional<std::string> paletteEntryAt(Vec2 screen) const;

    enum class Drag { None, Objects, Box, Handle };
    std::string handle_;
    Drag drag_ = Drag::None;
    Vec2 dragStart_{};
    std::vector<Vec2> startPositions_;
    std::string fromPalette_;  // a touch that began on this palette entry places it where it ends
};
