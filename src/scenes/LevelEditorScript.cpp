/*
 * Turns keys, pointer gestures and panel calls into edits of the level that LevelEditorSession
 * holds, then loads the editor scene again so the screen is built from the edited level. What has
 * to outlive that reload sits in the session; the private fields here carry only a gesture in
 * progress. A press goes through pressAt(), dragTo() and releaseAt(), with drag_ telling them
 * which gesture it is. Dragging moves only what is drawn; the model changes at release, and
 * changed() records the outcome and rebuilds.
 */
#include "scenes/LevelEditorScript.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/Camera.hpp"
#include "engine/Engine.hpp"
#include "engine/GameObject.hpp"
#include "engine/Input.hpp"
#include "engine/Time.hpp"
#include "engine/physics/Collider.hpp"
#include "level/LevelArea.hpp"
#include "level/LevelTemplate.hpp"
#include "level/StarModel.hpp"
#include "scenes/LevelEditHandles.hpp"
#include "scenes/LevelEditorSession.hpp"
#include "scenes/LevelSolveJob.hpp"
#include "ui/Image.hpp"
#include "ui/InputField.hpp"
#include "ui/RectTransform.hpp"
#include "ui/Text.hpp"
#include "ui/UiTree.hpp"

namespace {
constexpr float kPickRadius = 0.6f;    // world units around an object's place that still pick it
constexpr float kHandleReach = 0.35f;  // world units (at zoom 1) around a handle that grab it
constexpr double kAngleSnap = 5.0;     // degrees a rotation snaps to

bool held(const char* left, const char* right) {
    return Input::getKey(left) || Input::getKey(right);
}
bool ctrl() {
    return held("Left Ctrl", "Right Ctrl");
}
bool shift() {
    return held("Left Shift", "Right Shift");
}

// Anything but an array that starts with two numbers gives a default Vec2 instead of throwing;
// further elements are ignored.
Vec2 pointOf(const nlohmann::json& v) {
    if (v.is_array() && v.size() >= 2 && v[0].is_number() && v[1].is_number())
        return {v[0].get<float>(), v[1].get<float>()};
    return {};
}
}  // namespace

LevelEditorSession& LevelEditorScript::session() const {
    return LevelEditorSession::get();
}

void LevelEditorScript::awake() {
    Time::setTimeScale(0.0f);  // the level stands still while it is edited
    // Closing the window with unsaved changes asks first, as Close does.
    Ref<LevelEditorScript> self(this);
    // The guard holds a Ref, not a plain this, and tests it first, so a call after the component
    // is gone returns false instead of touching it.
    Engine::get().setCloseGuard([self] {
        if (!self || !LevelEditorSession::get().model.unsaved()) return false;
        self->onClose();
        return true;
    });
}

void LevelEditorScript::onDestroy() {
    // The time scale and the close guard belong to the engine, not to this scene, so they would
    // outlive it unless put back here.
    Time::setTimeScale(1.0f);
    Engine::get().setCloseGuard({});
}

void LevelEditorScript::update() {
    if (title) title->text = session().title();
    if (message) message->text = session().message.empty() ? session().model.error() : session().message;
    // Called before the focus check so that a running solve keeps being polled while someone
    // types.
    followSolve();
    // Without this, Backspace in a field would also delete the selected objects, and Space would
    // start the play-test.
    if (InputField::focused()) return;  // typing goes to the field
    keys();
    pointer();
}

void LevelEditorScript::keys() {
    if (Input::getKeyDown("G")) onSnap();
    if (Input::getKeyDown("Delete") || Input::getKeyDown("Backspace")) onDelete();
    if (Input::getKeyDown("Space")) onPlay();
    if (Input::getKeyDown("Escape")) onClose();
    if (ctrl()) {
        if (Input::getKeyDown("D")) onDuplicate();
        if (Input::getKeyDown("Z")) shift() ? onRedo() : onUndo();
        if (Input::getKeyDown("Y")) onRedo();
        if (Input::getKeyDown("S")) onSave();
    }
    // World y points up. One press gives one nudge, an edit of its own; the step is not snapped,
    // so an object at 1.23 goes to 1.33.
    const std::pair<const char*, Vec2> arrows[] = {
        {"Left", {-1, 0}}, {"Right", {1, 0}}, {"Up", {0, 1}}, {"Down", {0, -1}}};
    for (const auto& [key, way] : arrows)
        if (Input::getKeyDown(key)) nudge(way * LevelEditorSession::kNudge);
    // The wheel zooms, a drag with the middle button pans (the view follows the hand).
    if (const float notches = Input::wheelDelta(); notches != 0.0f) onZoom(std::pow(1.25f, notches));
    // Pixels become world units through perUnit. The factor zoom cancels the division in onPan():
    // 50 pixels to the right at 100 pixels per unit and zoom 2 pass -1, and the pan changes by
    // -0.5. The view's centre moves against the drag, so the level moves with it.
    if (const Vec2 drag = Input::middleDragDelta(); drag != Vec2{} && Camera::main()) {
        const float perUnit = Camera::main()->pixelsPerUnit();
        onPan({-drag.x / perUnit * session().zoom, drag.y / perUnit * session().zoom});
    }
    if (Input::getKeyDown("=") || Input::getKeyDown("Keypad +")) onZoom(1.25f);
    if (Input::getKeyDown("-") || Input::getKeyDown("Keypad -")) onZoom(0.8f);
}

void LevelEditorScript::pointer() {
    if (Input::touchCount() == 0) return;
    const Touch touch = Input::getTouch(0);
    const Camera* camera = Camera::main();
    if (!camera) return;
    const Vec2 world = camera->screenToWorldPoint(touch.position);
    if (touch.phase == TouchPhase::Began) {
        // Noted before the panel test below, since a press on the palette is itself a hit on a
        // panel and would return without leaving its name for the release.
        fromPalette_ = paletteEntryAt(touch.position).value_or("");
        if (UiTree::hitTest(scene(), touch.position)) return;  // the panels take it
        pressAt(world);
    } else if (touch.phase == TouchPhase::Moved) {
        if (fromPalette_.empty()) dragTo(world);
    } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
        // Dragged from the palette onto the level: the template lands where the finger lifts.
        if (!fromPalette_.empty()) {
            const std::string prefab = std::exchange(fromPalette_, std::string());
            if (touch.phase == TouchPhase::Ended && !UiTree::hitTest(scene(), touch.position)) {
                // With picked set, pressAt() takes its placing branch, which snaps the point and
                // clears picked again.
                session().picked = prefab;
                pressAt(world);
            }
            return;
        }
        releaseAt(world);
    }
}

std::optional<std::string> LevelEditorScript::paletteEntryAt(Vec2 screen) const {
    GameObject* hit = UiTree::hitTest(scene(), screen);
    // Climbs from whatever was hit until the parent is named "Palette"; the child reached there
    // carries the template's name. A hit on a label inside an entry thus still finds the entry.
    for (Transform* t = hit ? &hit->transform() : nullptr; t && t->parent(); t = t->parent())
        if (t->parent()->gameObject().name() == "Palette") return t->gameObject().name();
    return std::nullopt;
}

Vec2 LevelEditorScript::anchorOf(size_t index) const {
    const nlohmann::json& o = session().model.level()["objects"][index];
    if (o.contains("position")) return pointOf(o["position"]);
    if (o.contains("fill") && o["fill"].is_array()) {
        const nlohmann::json& f = o["fill"];
        // Four numbers are x, y, width and height: [2, 1, 4, 6] has its centre at (4, 4). An
        // outline of four points also has size 4, so the first element's type tells the two apart.
        if (f.size() == 4 && f[0].is_number())
            return {f[0].get<float>() + f[2].get<float>() / 2, f[1].get<float>() + f[3].get<float>() / 2};
        LevelArea area;
        for (const nlohmann::json& p : f) area.polygon.push_back(pointOf(p));
        if (!area.polygon.empty()) return area.bounds().center();
    }
    return {};
}

std::optional<size_t> LevelEditorScript::objectAt(Vec2 world) const {
    for (size_t i = placed.size(); i-- > 0;) {
        if (!placed[i]) continue;
        for (Collider* c : placed[i]->getComponentsInChildren<Collider>(true))
            if (c->overlapPoint(world)) return i;
    }
    // No collider was hit: fall back to the nearest anchor within kPickRadius, which also reaches
    // objects without a collider. With <= an equal distance goes to the later object, in line with
    // the first pass.
    std::optional<size_t> nearest;
    float best = kPickRadius;
    for (size_t i = 0; i < session().model.objectCount(); ++i) {
        const float d = (anchorOf(i) - world).length();
        if (d <= best) {
            best = d;
            nearest = i;
        }
    }
    return nearest;
}

void LevelEditorScript::pressAt(Vec2 world) {
    LevelEditorSession& s = session();
    if (!s.picked.empty()) {
        std::string problem;
        const bool ok = s.model.place(s.picked, s.snapped(world), problem);
        if (ok) s.selection = {s.model.objectCount() - 1};
        // Cleared on refusal too, so one pick gives one attempt and the next press selects again.
        s.picked.clear();
        changed(ok, problem);
        return;
    }
    dragStart_ = world;
    // Handles go before objects, because a handle can lie on its object and the press would
    // otherwise start a move.
    if (pressHandle(world)) return;
    const std::optional<size_t> hit = objectAt(world);
    if (!hit) {
        s.selection.clear();
        drag_ = Drag::Box;
        if (box) box->gameObject().setActive(true);
        dragTo(world);
        return;
    }
    // Pressing an object that is already selected leaves the selection alone, so a group can be
    // dragged by any member. Another object replaces the selection, or joins it with Shift.
    if (std::find(s.selection.begin(), s.selection.end(), *hit) == s.selection.end()) {
        if (!shift()) s.selection.clear();
        s.selection.push_back(*hit);
    }
    drag_ = Drag::Objects;
    // Runs parallel to the selection: entry k is where selection[k] stood at the press. dragTo()
    // adds the whole offset to it each time, so rounding does not add up.
    startPositions_.clear();
    for (size_t i : s.selection)
        startPositions_.push_back(i < placed.size() && placed[i] ? placed[i]->transform().position()
                                                                 : Vec2{});
}

bool LevelEditorScript::pressHandle(Vec2 world) {
    const LevelEditorSession& s = session();
    // Handles need exactly one object and a level that reads, since the template comes from
    // checked(), whose objects are indexed like those of the JSON.
    if (s.selection.size() != 1 || !s.model.checked()) return false;
    const nlohmann::json& object = s.model.level()["objects"][s.selection.front()];
    const LevelTemplate* t = s.model.checked()->objects[s.selection.front()].levelTemplate;
    // Divided by zoom so a handle stays equally easy to hit on screen: at zoom 2 the reach is
    // 0.175 world units.
    const float reach = kHandleReach / s.zoom;
    for (const LevelEditHandles::Handle& h : LevelEditHandles::of(object, *t))
        if ((h.at - world).length() <= reach) {
            drag_ = Drag::Handle;
            handle_ = h.name;
            return true;
        }
    return false;
}

void LevelEditorScript::dragTo(Vec2 world) {
    if (drag_ == Drag::Handle) {
        for (auto& [name, mark] : handleMarks)
            if (name == handle_ && mark && Camera::main())
                mark->gameObject().getComponent<RectTransform>()->setAnchoredPosition(
                    Camera::main()->worldToScreenPoint(session().snapped(world)));
    } else if (drag_ == Drag::Objects) {
        // The offset is snapped, not the position: an object at 1.23 dragged by 0.48 moves by 0.5
        // to 1.73, and a group keeps its spacing. releaseAt() uses the same formula, so the edit
        // matches the preview.
        const Vec2 by = session().snapped(world - dragStart_);
        for (size_t k = 0; k < session().selection.size(); ++k) {
            const size_t i = session().selection[k];
            if (i < placed.size() && placed[i]) placed[i]->transform().setPosition(startPositions_[k] + by);
        }
    } else if (drag_ == Drag::Box && box) {
        const Camera* camera = Camera::main();
        const Vec2 a = camera->worldToScreenPoint(dragStart_), b = camera->worldToScreenPoint(world);
        RectTransform* rt = box->gameObject().getComponent<RectTransform>();
        // The midpoint and absolute extents let the box be drawn in any direction; the floor of 1
        // gives it a size at the press already.
        rt->setAnchoredPosition((a + b) * 0.5f);
        rt->setSizeDelta({std::max(std::abs(a.x - b.x), 1.0f), std::max(std::abs(a.y - b.y), 1.0f)});
    }
}

void LevelEditorScript::releaseAt(Vec2 world) {
    const Drag was = drag_;
    drag_ = Drag::None;
    LevelEditorSession& s = session();
    if (was == Drag::Handle && s.selection.size() == 1 && s.model.checked()) {
        const size_t i = s.selection.front();
        // dragged() gets the raw point and the snapping function, and answers with a field and its
        // new value, or nothing. The last argument is the angle step, 0.1 with snap off.
        const auto change = LevelEditHandles::dragged(
            s.model.level()["objects"][i], *s.model.checked()->objects[i].levelTemplate, handle_, world,
            [&s](Vec2 p) { return s.snapped(p); }, s.snap ? kAngleSnap : 0.1);
        std::string problem;
        if (change) changed(s.model.setField(i, change->first, change->second, problem), problem);
        return;
    }
    if (was == Drag::Objects) {
        // With snap on, less than half a grid step rounds to zero: a shaky press of 0.04 units
        // counts as a click and makes no edit.
        const Vec2 by = s.snapped(world - dragStart_);
        if (by == Vec2{}) return rebuild();  // a click: the inspector shows the selection
        std::string problem;
        changed(s.model.move(s.selection, by, problem), problem);
    } else if (was == Drag::Box) {
        const float x0 = std::min(dragStart_.x, world.x), x1 = std::max(dragStart_.x, world.x);
        const float y0 = std::min(dragStart_.y, world.y), y1 = std::max(dragStart_.y, world.y);
        s.selection.clear();
        // An object is taken by its anchor, edges included, not by its outline: a large one whose
        // middle lies outside the box stays out.
        for (size_t i = 0; i < s.model.objectCount(); ++i) {
            const Vec2 p = anchorOf(i);
            if (p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1) s.selection.push_back(i);
        }
        rebuild();
    }
}

void LevelEditorScript::changed(bool ok, const std::string& problem) {
    session().message = ok ? std::string() : problem;
    // An undo or a removal can leave indices past the end; they go before the scene is built
    // again.
    session().keepSelectionValid();
    // Rebuilt after a refusal too: that puts objects moved by dragTo() back where the model has
    // them.
    rebuild();
}

void LevelEditorScript::rebuild() {
    Engine::get().loadScene(kScene);
}

void LevelEditorScript::onNew() {
    if (session().model.unsaved()) {
        session().asking = true;
        return rebuild();
    }
    session().start(std::nullopt);
    rebuild();
}

void LevelEditorScript::onSave() {
    std::string problem;
    if (!session().model.file()) return onSaveAs();
    changed(session().model.save(problem), problem);
}

void LevelEditorScript::onSaveAs() {
    LevelEditorSession& s = session();
    const std::string name = nameField ? nameField->text : std::string();
    const std::optional<std::filesystem::path> file = s.userFile(name);
    if (!file) {
        changed(false, "Save As needs a name of letters, digits, \"-\" or \"_\" (typed in the name field)");
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(LevelEditorSession::userLevels(), ec);
    std::string problem;
    changed(s.model.saveAs(*file, problem), problem);
}

void LevelEditorScript::onOpen() {
    LevelEditorSession& s = session();
    const std::string name = nameField ? nameField->text : std::string();
    std::filesystem::path file = name;
    // A bare name means the player's levels folder: "Foo" opens userLevels()/Foo.json. A name with
    // a folder in it, or an absolute path, is used as typed, as is one that userFile() refuses.
    if (!name.empty() && file.is_relative() && file.parent_path().empty()) {
        if (std::optional<std::filesystem::path> own = s.userFile(name)) file = *own;
    }
    std::string problem;
    const bool ok = !name.empty() && s.model.open(file, problem);
    if (ok) s.selection.clear();
    changed(ok, name.empty() ? "Open needs a file (typed in the name field)" : problem);
}

void LevelEditorScript::onUndo() {
    if (session().model.undo()) changed(true, {});
}

void LevelEditorScript::onRedo() {
    if (session().model.redo()) changed(true, {});
}

void LevelEditorScript::onDelete() {
    std::string problem;
    const bool ok = session().model.remove(session().selection, problem);
    if (ok) session().selection.clear();
    changed(ok, problem);
}

void LevelEditorScript::onDuplicate() {
    LevelEditorSession& s = session();
    if (s.selection.empty()) return;
    std::string problem;
    const size_t count = s.selection.size();
    const bool ok = s.model.duplicate(s.selection, problem);
    if (ok) {
        s.selection.clear();
        // Copies are taken to be the last objects: duplicating 2 of 5 gives 7, and 5 and 6 become
        // the selection.
        for (size_t k = 0; k < count; ++k) s.selection.push_back(s.model.objectCount() - count + k);
    }
    changed(ok, problem);
}

void LevelEditorScript::onSnap() {
    session().snap = !session().snap;
    rebuild();
}

void LevelEditorScript::onZoom(float factor) {
    session().zoom =
        std::clamp(session().zoom * factor, LevelEditorSession::kMinZoom, LevelEditorSession::kMaxZoom);
    rebuild();
}

void LevelEditorScript::onPan(Vec2 by) {
    session().pan += by / session().zoom;
    rebuild();
}

void LevelEditorScript::onPlay() {
    if (!session().model.checked()) {
        // No rebuild is needed: update() copies the message to the screen.
        session().message = "The level cannot be played until it reads: " + session().model.error();
        return;
    }
    Engine::get().loadScene(kPlayScene);
}

void LevelEditorScript::onLevelSettings() {
    session().selection.clear();
    session().showSolve = false;
    // "level" stands for the open settings with no field chosen, and onValue() ignores it. The
    // selection is cleared above because onValue() reads an empty one as the level's own fields.
    session().inspecting = session().inspecting == "level" ? std::string() : std::string("level");
    rebuild();
}

void LevelEditorScript::onClose() {
    if (session().model.unsaved()) {
        session().asking = true;
        return rebuild();
    }
    Engine::get().loadScene("MainMenu");
}

void LevelEditorScript::onAskAnswer(int answer) {
    LevelEditorSession& s = session();
    s.asking = false;
    if (answer == 2) return rebuild();
    if (answer == 0) {
        std::string problem;
        // Answer 0 leaves only after a successful save. The file test comes first, so save() is
        // not called for a new level; in both failing cases the editor stays open with the reason
        // shown.
        if (!s.model.file() || !s.model.save(problem)) {
            changed(false, s.model.file() ? problem : "Save the new level with Save As first");
            return;
        }
    }
    Engine::get().loadScene("MainMenu");
}

void LevelEditorScript::pick(const std::string& prefab) {
    session().picked = session().picked == prefab ? std::string() : prefab;
    session().selection.clear();
    rebuild();
}

void LevelEditorScript::inspect(const std::string& field) {
    session().inspecting = field;
    rebuild();
}

void LevelEditorScript::onValue(const std::string& text) {
    LevelEditorSession& s = session();
    if (s.inspecting.empty() || s.inspecting == "level") return;
    // A value as JSON ([1, 2], 4.5, true); anything else is taken as text ("Tap!", RemoveOnMax).
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    // parse() was told not to throw and gives a discarded value for text that is not JSON. So 12
    // becomes a number, while "12" typed with its quotes becomes text.
    if (value.is_discarded()) value = text;
    const bool levelField = s.selection.empty();
    if (!levelField && s.selection.size() != 1) return;
    std::string problem;
    // The hint takes the raw text, so one that reads as JSON, such as 12, stays text.
    if (levelField && s.inspecting == kHintField) return changed(s.model.setHint(text, problem), problem);
    std::optional<size_t> object;
    if (!levelField) object = s.selection.front();
    changed(s.model.setField(object, s.inspecting, value, problem), problem);
}

void LevelEditorScript::nudge(Vec2 by) {
    if (session().selection.empty()) return;
    std::string problem;
    changed(session().model.move(session().selection, by, problem), problem);
}

void LevelEditorScript::followSolve() {
    LevelEditorSession& s = session();
    if (!s.solve || s.solve->state() != LevelSolveJob::State::Running) return;
    s.solve->poll();
    // The job has ended, so the test above returns from the next call on and this rebuild happens
    // once a run.
    if (s.solve->state() != LevelSolveJob::State::Running) return rebuild();  // the results come in
    const double share = s.solve->total() > 0
                             ? static_cast<double>(s.solve->done()) / static_cast<double>(s.solve->total())
                             : 0.0;
    if (progressBar) {
        RectTransform* rt = progressBar->gameObject().getComponent<RectTransform>();
        // 1000 is the full width: 40 of 160 plans give 250.
        rt->setSizeDelta({std::max(1.0f, static_cast<float>(share) * 1000.0f), rt->sizeDelta.y});
    }
    if (progressText)
        progressText->text = "Solving " + s.solve->levelName() + ": " + std::to_string(s.solve->done()) +
                             " of " + std::to_string(s.solve->total()) + " plans";
}

void LevelEditorScript::onSolve() {
    LevelEditorSession& s = session();
    s.showSolve = true;
    s.selection.clear();
    if (s.solve && s.solve->state() == LevelSolveJob::State::Running) return rebuild();
    if (!s.model.checked()) {
        changed(false, "The level cannot be solved until it reads: " + s.model.error());
        return;
    }
    s.solve = std::make_unique<LevelSolveJob>();
    std::string problem;
    // The solver gets the model's text, not its file, so unsaved edits are solved too.
    s.message = s.solve->start(s.solver, s.model.text(), s.levelName(), problem) ? std::string() : problem;
    rebuild();
}

void LevelEditorScript::onHideSolve() {
    session().showSolve = false;
    rebuild();
}

void LevelEditorScript::replayPlan(size_t index) {
    LevelEditorSession& s = session();
    if (!s.solve || !s.solve->report() || index >= s.solve->report()->planList.size()) return;
    s.replay = s.solve->report()->planList[index].script;
    onPlay();
}

void LevelEditorScript::onKeepRecording(std::optional<bool> asSolution) {
    LevelEditorSession& s = session();
    std::string problem;
    // A failed write returns before the recording is emptied, so it can be tried again; nullopt
    // skips the write and only drops it.
    if (asSolution && !s.keepRecording(*asSolution, problem)) {
        s.message = problem;
        return rebuild();
    }
    s.recording = nlohmann::json::array();
    rebuild();
}

void LevelEditorScript::onUseSuggestedStars() {
    LevelEditorSession& s = session();
    if (!s.solve || !s.solve->report() || !s.solve->report()->shortestWin) return;
    const LevelSolveReport::Win& win = *s.solve->report()->shortestWin;
    const StarModel::Times stars = StarModel::of(win.actions, win.time);
    std::string problem;
    // All three times go into one edit(), so a single undo takes them back together.
    changed(s.model.edit(
                [&](nlohmann::json& level) {
                    level["threeStarsTime"] = stars.three;
                    level["twoStarsTime"] = stars.two;
                    level["oneStarTime"] = stars.one;
                },
                problem),
            problem);
}
