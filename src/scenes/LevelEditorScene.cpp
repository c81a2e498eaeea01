/*
 * Builds the level editor's screen and its play-test scene from the state held in
 * LevelEditorSession. The builders mostly read that state and turn it into objects. Buttons and
 * fields call back into the LevelEditorScript through a Ref, and the builders store pointers to
 * widgets such as the title, message and progress bar in the script so it can reach them later.
 * The camera is framed and the level placed before the selection marks are drawn, since the marks
 * need both. Under the level view, one bottom panel is chosen from four: recording, solver,
 * inspector or palette.
 */
#include "scenes/LevelEditorScene.hpp"

#include <cstdio>
#include <functional>
#include <map>
#include <optional>

#include "art/Palette.hpp"
#include "art/UiTheme.hpp"
#include "engine/Camera.hpp"
#include "engine/Engine.hpp"
#include "engine/Input.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneRegistry.hpp"
#include "level/LevelTemplateDoc.hpp"
#include "level/LevelTemplates.hpp"
#include "level/StarModel.hpp"
#include "scenes/GameLevelTemplates.hpp"
#include "scenes/LevelEditHandles.hpp"
#include "scenes/LevelEditorScript.hpp"
#include "scenes/LevelEditorSession.hpp"
#include "scenes/LevelFile.hpp"
#include "scenes/LevelSceneBuilder.hpp"
#include "scenes/ObjectIcon.hpp"
#include "scenes/PlayTestScript.hpp"
#include "scenes/SceneStage.hpp"
#include "scenes/ScreenParts.hpp"
#include "ui/Button.hpp"
#include "ui/Image.hpp"
#include "ui/InputField.hpp"
#include "ui/Text.hpp"

namespace {
using SP = ScreenParts;

// The part of the screen between the tool bar and the bottom panel shows the level.
constexpr float kViewTop = 300.0f;
// Matches the upper edge of the bottom panel, which bottomPanel() centres at 1660 with a height of
// 520: 1660 - 260 = 1400. Move one and the other has to follow, or frame() centres the level in
// the wrong band.
constexpr float kViewBottom = 1400.0f;
constexpr float kPlayHeight = 20.0f;  // world units the play camera shows

UiPlace at(float x, float y, float w, float h) {
    return SP::at(x, y, w, h);
}

// A button of the editor that runs `action` on the script. The action may be a member function
// such as &LevelEditorScript::onNew or a lambda, as std::function holds both. The listener keeps
// its own copies of the Ref and the action because it outlives this call, and tests the Ref at the
// press, so a press with no script behind it does nothing.
Button& tool(Scene& scene, GameObject& parent, const std::string& name, float x, float y, float w,
             const std::string& label, Color color, Ref<LevelEditorScript> editor,
             std::function<void(LevelEditorScript&)> action) {
    Button& b = UiFactory::button(scene, name, parent, at(x, y, w, 76), UiTheme::button(color), label, 32.0f);
    b.onClick.AddListener([editor, action] {
        if (editor) action(*editor.get());
    });
    return b;
}

// An input field made of three parts: a rounded well, the typed text and a paler placeholder, both
// children of the well and 30 narrower than it so the letters keep off the rounded ends. The
// InputField sits on the well and is told which child is which; the caller fills in the starting
// text.
InputField& field(Scene& scene, GameObject& parent, const std::string& name, const UiPlace& place,
                  const std::string& hint) {
    Image& well = UiFactory::image(scene, name, parent, place, UiTheme::well());
    well.sprite.cornerRadius = 20.0f;
    InputField& f = well.gameObject().addComponent<InputField>();
    f.caretColor = Palette::Ink;
    Text& text = UiFactory::text(scene, "Text", well.gameObject(),
                                 {.size = {place.size.x - 30, place.size.y}}, "", 32.0f, Palette::Ink);
    text.alignment = TextAnchor::MiddleLeft;
    Text& placeholder =
        UiFactory::text(scene, "Placeholder", well.gameObject(), {.size = {place.size.x - 30, place.size.y}},
                        hint, 32.0f, Palette::InkSoft.withAlpha(0.5f));
    placeholder.alignment = TextAnchor::MiddleLeft;
    f.textComponent = &text;
    f.placeholder = &placeholder;
    return f;
}

// The title is made with no text and handed to the script through editor.title. Below it are two
// rows of buttons, at 120 for file, level and play actions and at 205 for editing and view
// actions.
void toolBar(Scene& scene, GameObject& canvas, LevelEditorScript& editor) {
    Ref<LevelEditorScript> e(&editor);
    Image& bar = UiFactory::image(scene, "ToolBar", canvas, at(540, 150, 1080, 300), UiTheme::header());
    GameObject& b = bar.gameObject();
    Text& title = UiFactory::text(scene, "Title", b, at(400, 40, 760, 64), "", 44.0f, Palette::White);
    title.bold = true;
    title.alignment = TextAnchor::MiddleLeft;
    editor.title = &title;
    tool(scene, b, "CloseBtn", 980, 40, 170, "Close", Palette::ButtonDanger, e, &LevelEditorScript::onClose);
    const Color file = Palette::ButtonSecondary, edit = Palette::ButtonWarm;
    tool(scene, b, "NewBtn", 95, 120, 170, "New", file, e, &LevelEditorScript::onNew);
    tool(scene, b, "OpenBtn", 275, 120, 170, "Open", file, e, &LevelEditorScript::onOpen);
    tool(scene, b, "SaveBtn", 455, 120, 170, "Save", file, e, &LevelEditorScript::onSave);
    tool(scene, b, "SaveAsBtn", 635, 120, 170, "Save As", file, e, &LevelEditorScript::onSaveAs);
    tool(scene, b, "LevelBtn", 815, 120, 170, "Level", file, e, &LevelEditorScript::onLevelSettings);
    tool(scene, b, "PlayBtn", 985, 120, 150, "Play", Palette::ButtonPrimary, e, &LevelEditorScript::onPlay);
    tool(scene, b, "UndoBtn", 95, 205, 170, "Undo", edit, e, &LevelEditorScript::onUndo);
    tool(scene, b, "RedoBtn", 275, 205, 170, "Redo", edit, e, &LevelEditorScript::onRedo);
    tool(scene, b, "DeleteBtn", 455, 205, 170, "Delete", edit, e, &LevelEditorScript::onDelete);
    tool(scene, b, "DuplicateBtn", 635, 205, 170, "Copy", edit, e, &LevelEditorScript::onDuplicate);
    const LevelEditorSession& s = LevelEditorSession::get();
    // Label and colour are both taken from the session's snap flag while the button is built, so
    // they show the state as it was at that moment.
    tool(scene, b, "SnapBtn", 815, 205, 170, s.snap ? "Snap on" : "Snap off",
         s.snap ? Palette::ButtonPrimary : Palette::ButtonDisabled, e, &LevelEditorScript::onSnap);
    // The two zoom factors are reciprocal: 1.25 * 0.8 = 1, so as multipliers one step in and one
    // step out cancel. Change them as a pair.
    tool(scene, b, "ZoomInBtn", 948, 205, 76, "+", file, e, [](LevelEditorScript& x) { x.onZoom(1.25f); });
    tool(scene, b, "ZoomOutBtn", 1030, 205, 76, "-", file, e, [](LevelEditorScript& x) { x.onZoom(0.8f); });
}

// The message line: the last refusal, or the level's own error.
void messageLine(Scene& scene, GameObject& canvas, LevelEditorScript& editor) {
    // The text starts empty and goes to the script through editor.message; here just its colour is
    // settled.
    const LevelEditorSession& s = LevelEditorSession::get();
    Image& strip = UiFactory::image(scene, "MessageBar", canvas, at(540, 345, 1080, 90),
                                    SP::pill(Color{0.1f, 0.05f, 0.15f, 0.6f}, 0.0f));
    InputField& name = field(scene, strip.gameObject(), "NameField", at(200, 45, 380, 70), "file name");
    // The stem leaves out folder and extension: a file levels/pond.json shows as "pond". A new
    // level has no file, so the field is empty and the "file name" hint stands in.
    name.text = s.model.file() ? s.model.file()->stem().string() : "";
    editor.nameField = &name;
    tool(scene, strip.gameObject(), "SolveBtn", 990, 45, 160, "Solve", Palette::Magic,
         Ref<LevelEditorScript>(&editor), [](LevelEditorScript& x) { x.onSolve(); });
    Text& text = UiFactory::text(scene, "Message", strip.gameObject(), at(650, 45, 500, 86), "", 26.0f,
                                 Palette::Cream);
    text.alignment = TextAnchor::MiddleLeft;
    // Cream is for ordinary text; the pale red is used as soon as the session has a message or the
    // model an error.
    if (!s.message.empty() || !s.model.error().empty()) text.color = Color::hex(0xFFD0D0);
    editor.message = &text;
}

// The value the file gives a field, or nullopt when it leaves the field out.
std::optional<std::string> given(const nlohmann::json& object, const std::string& path) {
    // A field path becomes a JSON pointer by a leading slash, so "DragAndMoveScript/pinType" reads
    // the member pinType inside the member DragAndMoveScript. The contains() test has to come
    // first, because a const lookup may not be made for a key that is missing.
    nlohmann::json::json_pointer p("/" + path);
    if (!object.contains(p)) return std::nullopt;
    // The value is returned as JSON text, not as plain text: a number gives 1.5, while a string
    // keeps its quotes. The inspector puts this same text in the value field.
    return object[p].dump();
}

// The template an object of the level names, if the registry has it (none for the level itself).
const LevelTemplate* templateOf(const nlohmann::json& object) {
    // The type is tested before get<std::string>(), which throws on other JSON types. That can
    // matter because a level with errors may be open here.
    return object.contains("prefab") && object["prefab"].is_string()
               ? GameLevelTemplates::get().find(object["prefab"].get<std::string>())
               : nullptr;
}

// The defaults of the selected object's template, by field path (none for the level itself).
std::map<std::string, std::string> defaultsOf(const nlohmann::json& object) {
    const LevelTemplate* t = templateOf(object);
    // Without a template the subject is the level, whose solver depth has a default of its own, or
    // an object whose prefab the registry does not know. For the latter fieldsOf() gives no rows.
    if (!t) return {{"solverDepth", std::to_string(LevelFile::kDefaultSolverDepth)}};
    std::map<std::string, std::string> out = LevelTemplateDoc::defaults(*t, Engine::get());
    // Rotation is added by hand to match fieldsOf(), which also lists it apart from the template's
    // own fields and just for placed templates.
    if (t->placed()) out["rotation"] = "0";
    return out;
}

// What the inspector shows of a field: its value (a long one cut short: the value field below
// holds all of it), else the template's default.
std::string shown(const nlohmann::json& object, const std::map<std::string, std::string>& defaults,
                  const std::string& path) {
    // Counted in bytes of the JSON text, quotes included, and not in characters.
    constexpr size_t kShownBytes = 20;
    if (std::optional<std::string> value = given(object, path)) {
        if (value->size() <= kShownBytes) return *value;
        size_t cut = kShownBytes;
        // In UTF-8 the bytes after the first of a character have the form 10xxxxxx, which the mask
        // finds. If a two-byte character lies at bytes 19 and 20, byte 20 is such a follower, so
        // the cut moves back to 19 and the character is dropped whole instead of split. Reading
        // byte 20 is within range, as the value is longer than 20 here.
        while (cut > 0 && (static_cast<unsigned char>((*value)[cut]) & 0xC0) == 0x80)
            --cut;  // whole characters
        return value->substr(0, cut) + "...";
    }
    auto d = defaults.find(path);
    // A field that neither the file nor the defaults know shows "(not set)", which tells it apart
    // from one that falls back to a default.
    return d == defaults.end() ? std::string("(not set)") : "default " + d->second;
}

// A palette entry: the template's look (a copy of it, placed out of view) and its name.
void paletteEntry(Scene& scene, Button& button, size_t index, const std::string& name) {
    constexpr float kIcon = 44;
    // The index counts in the registry's template order, the same order palette() walks through.
    // When there is no sample the entry gets its name without an icon.
    if (const LevelFile* sample = LevelEditorSession::get().paletteSample(index)) {
        GameObject& copy = sample->objects.front().place(scene);
        GameObject& icon = UiFactory::element(scene, "Icon", button.gameObject(), at(30, 23, kIcon, kIcon));
        // The icon draws from a real object placed in this scene, so that copy has to stay for as
        // long as the icon refers to it.
        icon.addComponent<ObjectIcon>().subject = &copy;
    }
    Text& label = UiFactory::text(scene, "Text", button.gameObject(), at(152, 23, 200, 44), name, 21.0f);
    UiFactory::styleButtonLabel(label, 21.0f);
    label.alignment = TextAnchor::MiddleLeft;
}

// Lays the templates out in rows of four. Entry 5 falls in column 1 of row 1: x = 137 + 269 = 406
// and y = 82 + 50 = 132. Nine rows fit in the panel's height of 520, the ninth being centred at
// 482; the number of templates is not limited here.
void palette(Scene& scene, GameObject& panel, Ref<LevelEditorScript> e) {
    const LevelEditorSession& s = LevelEditorSession::get();
    const auto& all = GameLevelTemplates::get().all();
    constexpr int kColumns = 4;
    constexpr float kW = 262, kH = 46;
    Text& heading = UiFactory::text(scene, "Heading", panel, at(540, 30, 1000, 50),
                                    s.picked.empty() ? "Pick a template, then press on the level"
                                                     : "Press on the level to place " + s.picked,
                                    32.0f, Palette::Ink);
    heading.bold = true;
    for (size_t i = 0; i < all.size(); ++i) {
        const std::string& name = all[i].name();
        const float x = 137 + static_cast<float>(i % kColumns) * (kW + 7);
        const float y = 82 + static_cast<float>(i / kColumns) * (kH + 4);
        const Color color = name == s.picked ? Palette::ButtonPrimary : Palette::ButtonSecondary;
        Button& b = UiFactory::button(scene, name, panel, at(x, y, kW, kH), UiTheme::button(color));
        paletteEntry(scene, b, i, name);
        // The name is captured by value, so the listener holds its own string and not a reference
        // to the one in the registry.
        b.onClick.AddListener([e, name] {
            if (e) e.get()->pick(name);
        });
    }
}

// The fields a selected object (or the level, with none) can be given, as paths.
std::vector<std::pair<std::string, std::string>> fieldsOf(const nlohmann::json& object) {
    std::vector<std::pair<std::string, std::string>> out;  // path, type
    const LevelTemplate* t = templateOf(object);
    // The level has no template, so it gets no rows here; inspector() writes its rows out itself.
    if (!t) return out;
    if (t->placed()) {
        // Position and rotation come first because the inspector shows the first eight rows and
        // drops the rest.
        out.emplace_back("position", "point [x, y]");
        out.emplace_back("rotation", "number, degrees");
    }
    for (const LevelField& f : t->fields()) out.emplace_back(f.name, f.typeText());
    // Fields of a section get the path "section/field", the form given() turns into a JSON pointer
    // and LevelEditModel::setField() takes.
    for (const LevelTemplate::Section& sec : t->sections())
        for (const LevelField& f : sec.fields) out.emplace_back(sec.name + "/" + f.name, f.typeText());
    return out;
}

// The star times the player model gives for the solver's shortest win, and a button to take them.
void starSuggestion(Scene& scene, GameObject& panel, LevelEditorScript& editor) {
    const LevelEditorSession& s = LevelEditorSession::get();
    // Nothing is added until there is a job, a report and a winning plan in it; the order of the
    // tests keeps each pointer from being followed before it is known to be set.
    if (!s.solve || !s.solve->report() || !s.solve->report()->shortestWin) return;
    const LevelSolveReport::Win& win = *s.solve->report()->shortestWin;
    const StarModel::Times stars = StarModel::of(win.actions, win.time);
    char text[160];
    std::snprintf(text, sizeof text, "The solver's shortest win suggests %d / %d / %d s", stars.three,
                  stars.two, stars.one);
    // At 415 the line lies between the last of the six level rows, centred at 90 + 5 * 50 = 340,
    // and the value field's place at 490. Another level setting would come close to it.
    Text& line =
        UiFactory::text(scene, "StarSuggestion", panel, at(420, 415, 800, 44), text, 26.0f, Palette::Ink);
    line.alignment = TextAnchor::MiddleLeft;
    // The button passes no times along: the script has to find the suggestion itself when it is
    // pressed.
    tool(scene, panel, "UseStarsBtn", 930, 415, 240, "Use them", Palette::ButtonPrimary,
         Ref<LevelEditorScript>(&editor), [](LevelEditorScript& x) { x.onUseSuggestedStars(); });
}

// Gathers a heading, a subject and a list of path and type pairs, then draws them the same way for
// the level and for a single object. With several objects selected the rows stay empty and the
// heading stands alone.
void inspector(Scene& scene, GameObject& panel, LevelEditorScript& editor) {
    Ref<LevelEditorScript> e(&editor);
    const LevelEditorSession& s = LevelEditorSession::get();
    const nlohmann::json& level = s.model.level();
    std::vector<std::pair<std::string, std::string>> rows;
    // A copy of the JSON, so that the hint can be added to it below without changing the model,
    // whose changes must go through edit().
    nlohmann::json subject;
    std::string heading;
    if (s.selection.empty()) {
        subject = level;
        // The hint is not a member of the level but the text of a Hint object. Put into the copy
        // under kHintField, it is found by given() and shown() like a real field; with no Hint
        // object the row reads "(not set)".
        if (std::optional<std::string> hint = s.model.hint()) subject[LevelEditorScript::kHintField] = *hint;
        heading = "Level settings";
        rows = {{"levelType", "one of RescueDucks, RescueDuck, RescueGirl, GetFruits, RescueAll, GetRing"},
                {"oneStarTime", "seconds"},
                {"twoStarsTime", "seconds"},
                {"threeStarsTime", "seconds"},
                {"solverDepth", "whole number from 1 to 8: the most actions of a solver's plan"},
                {LevelEditorScript::kHintField, "text: the hint shown with the level notice"}};
    } else if (s.selection.size() == 1) {
        // The selection holds indices into the level's "objects" list. The heading gives the same
        // index as a JSON pointer, such as /objects/3, which is how the level reader names the
        // object in its messages.
        subject = level["objects"][s.selection.front()];
        heading =
            subject.value("prefab", std::string("?")) + "  /objects/" + std::to_string(s.selection.front());
        rows = fieldsOf(subject);
    } else {
        heading = std::to_string(s.selection.size()) + " objects selected (drag, arrows, Delete, Copy)";
    }
    Text& title =
        UiFactory::text(scene, "Heading", panel, at(540, 30, 1000, 50), heading, 32.0f, Palette::Ink);
    title.bold = true;
    if (s.selection.empty()) starSuggestion(scene, panel, editor);
    // With several objects selected the subject is still null. That does no harm: contains() is
    // false on a null value, so given() finds nothing and templateOf() gives nullptr.
    const std::map<std::string, std::string> defaults = defaultsOf(subject);
    // The eighth row is centred at 90 + 7 * 50 = 440. A ninth would fall at 490, right on the
    // value field, hence the limit; further fields of a template are not listed.
    for (size_t i = 0; i < rows.size() && i < 8; ++i) {
        const std::string path = rows[i].first;  // a copy: a lambda below keeps it
        const std::string& type = rows[i].second;
        const float y = 90 + static_cast<float>(i) * 50;
        const Color color = path == s.inspecting ? Palette::ButtonPrimary : Palette::ButtonSecondary;
        Button& b =
            UiFactory::button(scene, path, panel, at(200, y, 380, 44), UiTheme::button(color), path, 24.0f);
        b.onClick.AddListener([e, path] {
            if (e) e.get()->inspect(path);
        });
        // Dark ink marks a value written in the file, soft ink a default or a missing value.
        Text& value = UiFactory::text(scene, "Value:" + path, panel, at(560, y, 330, 44),
                                      shown(subject, defaults, path), 26.0f,
                                      given(subject, path) ? Palette::Ink : Palette::InkSoft);
        value.alignment = TextAnchor::MiddleLeft;
        Text& kind =
            UiFactory::text(scene, "Type:" + path, panel, at(880, y, 360, 44), type, 20.0f, Palette::InkSoft);
        kind.alignment = TextAnchor::MiddleLeft;
    }
    if (s.inspecting.empty() || s.inspecting == "level") return;
    InputField& value =
        field(scene, panel, "ValueField", at(540, 490, 1000, 60),
              "value of " + s.inspecting + " (" + shown(subject, defaults, s.inspecting) + ")");
    // The whole JSON text goes in, not the shortened form from shown(), since an edit of a
    // shortened value would lose its end. A field the file leaves out starts empty, and the
    // placeholder then tells its default.
    value.text = given(subject, s.inspecting).value_or("");
    value.onEndEdit.AddListener([e](const std::string& text) {
        if (e) e.get()->onValue(text);
    });
    editor.valueField = &value;
}

std::string seconds(double t) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", t);
    return text;
}

// Shows one of three states of the solver job: progress, failure or the report. The first two
// return early, so the report is read just when the job is neither running nor failed.
void solvePanel(Scene& scene, GameObject& panel, LevelEditorScript& editor) {
    Ref<LevelEditorScript> e(&editor);
    const LevelEditorSession& s = LevelEditorSession::get();
    tool(scene, panel, "HideBtn", 980, 36, 160, "Hide", Palette::ButtonSecondary, e,
         [](LevelEditorScript& x) { x.onHideSolve(); });
    // Returns the text so that the caller can still change it, as the headings do to become bold.
    auto line = [&](const std::string& name, float y, const std::string& text, float size,
                    Color color) -> Text& {
        Text& t = UiFactory::text(scene, name, panel, at(470, y, 900, 40), text, size, color);
        t.alignment = TextAnchor::MiddleLeft;
        return t;
    };
    const LevelSolveJob* job = s.solve.get();
    // Having no job counts as running, so the panel can be shown before one exists.
    if (!job || job->state() == LevelSolveJob::State::Running) {
        Image& well = UiFactory::image(scene, "ProgressWell", panel, at(540, 110, 1000, 44), UiTheme::well());
        // Anchor and pivot are both at the left edge, so the bar grows to the right when it is
        // widened. It starts 1 wide, and the script reaches it and its text through the two
        // pointers set below.
        Image& bar = UiFactory::image(scene, "Progress", well.gameObject(),
                                      {.anchor = {0, 0.5f}, .size = {1, 44}, .pivot = {0, 0.5f}},
                                      SP::pill(Palette::ButtonPrimary, 22.0f));
        editor.progressBar = &bar;
        editor.progressText = &line("ProgressText", 40, "Solving...", 32.0f, Palette::Ink);
        return;
    }
    if (job->state() == LevelSolveJob::State::Failed) {
        line("Heading", 40, "The solver gave no answer", 32.0f, Palette::Ink).bold = true;
        line("Error", 100, job->error(), 24.0f, Palette::ButtonDanger);
        return;
    }
    const LevelSolveReport& r = *job->report();
    char share[32];
    // The share is a fraction: 0.25 is shown as "25 %".
    std::snprintf(share, sizeof share, "%.0f %%", r.shareWon * 100.0);
    line("Counts", 36,
         std::to_string(r.plans) + " plans: " + std::to_string(r.won) + " won, " + std::to_string(r.lost) +
             " lost, " + std::to_string(r.neither) + " neither (" + share + " won)",
         30.0f, Palette::Ink)
        .bold = true;
    line("ShortestWin", 80,
         r.shortestWin
             ? "Shortest win: " + std::to_string(r.shortestWin->actions) +
                   (r.shortestWin->actions == 1 ? " action, " : " actions, ") + seconds(r.shortestWin->time)
             : std::string("No plan wins"),
         26.0f, Palette::Ink);
    float y = 120;
    // Four rules at most, 34 apart; `y` carries on from here to the plans, so fewer rules leave
    // more room for them.
    for (size_t i = 0; i < r.rules.size() && i < 4; ++i, y += 34) {
        const LevelSolveReport::Rule& rule = r.rules[i];
        line("Rule" + std::to_string(i), y,
             std::string(rule.ok ? "ok  " : "FAILS  ") + rule.rule + ": " + rule.message, 22.0f,
             rule.ok ? Palette::InkSoft : Palette::ButtonDanger);
    }
    y += 10;
    // The limit is the height left and not a fixed number. After four rules y starts at 120 + 4 *
    // 34 + 10 = 266, which gives five plans, the last at 450; with no rules it starts at 130 and
    // eight fit. A button at the limit still ends inside the panel, as it reaches 21 below its
    // centre.
    for (size_t i = 0; i < r.planList.size() && y < 490; ++i, y += 46) {
        const LevelSolveReport::Plan& plan = r.planList[i];
        std::string actions;
        for (const std::string& a : plan.actions) actions += (actions.empty() ? "" : ", ") + a;
        if (actions.empty()) actions = "nothing done";
        // Won and lost are matched by their exact words; another outcome gets the grey of a plan
        // that did neither.
        const Color color = plan.outcome == "won"    ? Palette::ButtonPrimary
                            : plan.outcome == "lost" ? Palette::ButtonDanger
                                                     : Palette::ButtonDisabled;
        Button& b = UiFactory::button(scene, "Plan" + std::to_string(i), panel, at(540, y, 1000, 42),
                                      UiTheme::button(color),
                                      plan.outcome + " in " + seconds(plan.time) + ": " + actions, 22.0f);
        // The plan is passed on by its index in the report's planList, so the buttons must keep
        // that list's order.
        b.onClick.AddListener([e, i] {
            if (e) e.get()->replayPlan(i);
        });
    }
}

// Offers what to do with the touches of the last play-test. The answer is one optional flag: true
// keeps them as a solution, false as a losing line, and nullopt drops them.
void recordPanel(Scene& scene, GameObject& panel, LevelEditorScript& editor) {
    Ref<LevelEditorScript> e(&editor);
    const LevelEditorSession& s = LevelEditorSession::get();
    Text& heading = UiFactory::text(scene, "Heading", panel, at(540, 40, 1000, 50),
                                    "The play-test " + s.recordedOutcome + " after " +
                                        std::to_string(s.recording.size()) + " touch events",
                                    32.0f, Palette::Ink);
    heading.bold = true;
    tool(scene, panel, "SolutionBtn", 200, 130, 360, "Keep as solution", Palette::ButtonPrimary, e,
         [](LevelEditorScript& x) { x.onKeepRecording(true); });
    tool(scene, panel, "LoseBtn", 570, 130, 360, "Keep as losing line", Palette::ButtonDanger, e,
         [](LevelEditorScript& x) { x.onKeepRecording(false); });
    tool(scene, panel, "DropBtn", 900, 130, 260, "Drop it", Palette::ButtonSecondary, e,
         [](LevelEditorScript& x) { x.onKeepRecording(std::nullopt); });
}

void bottomPanel(Scene& scene, GameObject& canvas, LevelEditorScript& editor) {
    const LevelEditorSession& s = LevelEditorSession::get();
    Image& panel = UiFactory::image(scene, "Panel", canvas, at(540, 1660, 1080, 520), UiTheme::panel());
    const bool inspecting = !s.selection.empty() || s.inspecting == "level";
    const bool recorded = !s.recording.empty();
    // The order is a priority: a recording waiting for an answer hides the solver's panel, which
    // hides the inspector, with the palette last. The chain of ifs below must test in the same
    // order, or a part would carry the name of another.
    const char* name = recorded      ? "RecordPanel"
                       : s.showSolve ? "SolvePanel"
                       : inspecting  ? "Inspector"
                                     : "Palette";
    // The part has the full size of the panel, so the functions below can place their widgets in
    // the panel's own 1080 by 520.
    GameObject& part = UiFactory::element(scene, name, panel.gameObject(),
                                          {.anchor = {0, 0}, .size = {1080, 520}, .pivot = {0, 0}});
    if (recorded)
        recordPanel(scene, part, editor);
    else if (s.showSolve)
        solvePanel(scene, part, editor);
    else if (inspecting)
        inspector(scene, part, editor);
    else
        palette(scene, part, Ref<LevelEditorScript>(&editor));
}

// Asks whether to save before closing. The script gets the place of the answer in the list: 0 for
// save, 1 for discard, 2 for cancel. Reordering the list therefore changes what the buttons do,
// and the colours go by the same index. The card's root is kept in editor.askPanel.
void askPanel(Scene& scene, GameObject& canvas, LevelEditorScript& editor) {
    Ref<LevelEditorScript> e(&editor);
    GameObject& root = SP::screen(scene, canvas, "AskSave", "Untagged");
    GameObject& card = SP::card(scene, root, "Container", {860, 560}, 20);
    SP::ribbon(scene, card, "Unsaved changes", Palette::ButtonWarm);
    SP::bodyText(scene, card, "Message", {.anchor = SP::kTop, .position = {0, 230}, .size = {720, 120}},
                 "Save the changes to this level before closing?", 44.0f);
    const std::pair<const char*, const char*> answers[] = {
        {"SaveBtn", "Save"}, {"DiscardBtn", "Discard"}, {"CancelBtn", "Cancel"}};
    for (int i = 0; i < 3; ++i) {
        Button& b = UiFactory::button(
            scene, answers[i].first, card,
            {.anchor = SP::kTop, .position = {-260.0f + 260.0f * i, 420}, .size = {240, 110}},
            UiTheme::button(i == 0   ? Palette::ButtonPrimary
                            : i == 1 ? Palette::ButtonDanger
                                     : Palette::ButtonSecondary),
            answers[i].second, 40.0f);
        b.onClick.AddListener([e, i] {
            if (e) e.get()->onAskAnswer(i);
        });
    }
    editor.askPanel = &root;
}

// The camera: the play view scaled to fit between the panels, then the editor's zoom and pan.
void frame(Scene& scene) {
    Camera* camera = Camera::mainOf(scene);
    if (!camera) return;
    const LevelEditorSession& s = LevelEditorSession::get();
    // At zoom 1 this is 1100 / 20 = 55 pixels for a world unit. The zoom must be above 0, as the
    // sizes below are divided by this.
    const float pixelsPerUnit = (kViewBottom - kViewTop) / kPlayHeight * s.zoom;
    // The orthographic size is half the height the camera sees. On a screen 1920 high at zoom 1
    // that is 1920 / 55 / 2, about 17.5 units, so the level shows at play scale in the band
    // between the panels.
    camera->orthographicSize = static_cast<float>(Screen::height) / pixelsPerUnit / 2.0f;
    // The band's middle, 850, is not the screen's. On a screen 1920 high the gap is 960 - 850 =
    // 110 pixels, or 2 units at zoom 1; lowering the camera by that much brings the pan point to
    // the middle of the band. Dividing by the scale keeps it there at other zooms.
    const float shift =
        (static_cast<float>(Screen::height) / 2.0f - (kViewTop + kViewBottom) / 2.0f) / pixelsPerUnit;
    camera->transform().setPosition({s.pan.x, s.pan.y - shift});
}

void placeLevel(Scene& scene, LevelEditorScript& editor) {
    const LevelEditorSession& s = LevelEditorSession::get();
    // A level with an error has no checked form, so nothing is placed and editor.placed stays
    // empty, while the panels are still built and the level can be mended.
    if (!s.model.checked()) return;
    // Objects are added in the order of the level's list, so placed[i] belongs to object i. The
    // selection marks rely on this.
    for (const LevelObject& object : s.model.checked()->objects)
        editor.placed.emplace_back(&object.place(scene));
}

// A ring around each selected object.
void marks(Scene& scene, GameObject& canvas, LevelEditorScript& editor) {
    const Camera* camera = Camera::mainOf(scene);
    const LevelEditorSession& s = LevelEditorSession::get();
    for (size_t i : s.selection) {
        // A selected index can lack a placed object, for instance when the level is wrong and none
        // were placed; it then gets no ring.
        if (i >= editor.placed.size() || !editor.placed[i] || !camera) continue;
        const Vec2 p = camera->worldToScreenPoint(editor.placed[i]->transform().position());
        Sprite ring = SP::pill(Color{1, 1, 1, 0}, 40.0f);
        ring.outlineWidth = 6.0f;
        ring.outlineColor = Palette::Gold;
        Image& mark =
            UiFactory::image(scene, "Selected:" + std::to_string(i), canvas, at(p.x, p.y, 80, 80), ring);
        // Marks let presses through, so that the object under them can still be pressed and
        // dragged.
        mark.raycastTarget = false;
    }
    // Handles are for one object alone. They need the checked level as well, since the template
    // comes from there while the values come from the JSON; both lists are read at the same index.
    if (s.selection.size() == 1 && s.model.checked() && camera) {
        const size_t i = s.selection.front();
        for (const LevelEditHandles::Handle& h : LevelEditHandles::of(
                 s.model.level()["objects"][i], *s.model.checked()->objects[i].levelTemplate)) {
            const Vec2 p = camera->worldToScreenPoint(h.at);
            Sprite knob =
                SP::pill(h.name == "rotation" ? Palette::ButtonWarm : Palette::ButtonSecondary, 14.0f);
            knob.outlineWidth = 4.0f;
            knob.outlineColor = Palette::White;
            Image& mark = UiFactory::image(scene, "Handle:" + h.name, canvas, at(p.x, p.y, 30, 30), knob);
            mark.raycastTarget = false;
            // The handle's name is kept with its mark so that the script can tell which mark
            // belongs to which handle.
            editor.handleMarks.emplace_back(h.name, &mark);
        }
    }
    Sprite boxLook = SP::pill(Palette::ButtonSecondary.withAlpha(0.2f), 0.0f);
    boxLook.outlineWidth = 4.0f;
    boxLook.outlineColor = Palette::ButtonSecondary;
    // The selection box is made in advance, hidden and 1 by 1, and left to the script through
    // editor.box.
    Image& box = UiFactory::image(scene, "SelectionBox", canvas, at(0, 0, 1, 1), boxLook);
    box.raycastTarget = false;
    box.gameObject().setActive(false);
    editor.box = &box;
}
}  // namespace

// Ties both scene names to their builders. A builder is given just the scene, so what has to carry
// over from one to the other, such as the level and a plan to replay, lives in LevelEditorSession.
void LevelEditorScene::registerScenes(SceneRegistry& registry) {
    registry.add(LevelEditorScript::kScene, build);
    registry.add(LevelEditorScript::kPlayScene, buildPlayTest);
    LevelEditorSession::registerReport();
}

// The order matters: frame() looks up the main camera, so the stage comes first; marks() turns
// world positions into screen positions, so the camera must be set and the objects placed by then.
// The canvas has to exist before the parts that are added to it.
void LevelEditorScene::build(Scene& scene) {
    SceneStage::addScreenStage(scene, Palette::SkyTop, Palette::SkyBottom);
    frame(scene);
    GameObject& editorObject = scene.createObject("LevelEditor");
    LevelEditorScript& editor = editorObject.addComponent<LevelEditorScript>();
    placeLevel(scene, editor);
    GameObject& canvas = UiFactory::canvas(scene, "EditorCanvas", 50);
    marks(scene, canvas, editor);
    toolBar(scene, canvas, editor);
    messageLine(scene, canvas, editor);
    bottomPanel(scene, canvas, editor);
    if (LevelEditorSession::get().asking) askPanel(scene, canvas, editor);
}

void LevelEditorScene::buildPlayTest(Scene& scene) {
    const LevelEditorSession& s = LevelEditorSession::get();
    // Without a checked level there is nothing to play, so the editor itself is built in this
    // scene instead.
    if (!s.model.checked()) return build(scene);
    LevelSceneBuilder::build(scene, *s.model.checked());
    PlayTestScript& playTest = scene.createObject("PlayTest").addComponent<PlayTestScript>();
    if (s.replay) {
        // The replay is copied to the script before the session's own is cleared. Clearing it
        // makes it a single use: the next play-test finds none, unless another has been set.
        playTest.replay = *s.replay;
        LevelEditorSession::get().replay.reset();
    }
}
