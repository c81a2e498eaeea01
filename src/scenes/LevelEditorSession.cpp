/*
 * Keeps one editor session per run: the level model, the view of it, the last play-test's input
 * and the solver's job. get() makes it on first use and the end-of-run hook drops it, so the
 * editor's scenes can come and go around it. The helpers turn typed names and points into file
 * paths and grid places, write recordings beside the level's file, and feed the run report.
 */
#include "scenes/LevelEditorSession.hpp"

#include <cctype>
#include <cmath>

#include "engine/RunReport.hpp"
#include "engine/RunScopedState.hpp"
#include "level/LevelFileStyle.hpp"
#include "level/LevelTemplates.hpp"
#include "scenes/GameLevelTemplates.hpp"

std::unique_ptr<LevelEditorSession> LevelEditorSession::current_;
std::filesystem::path LevelEditorSession::userLevels_;
// The flag exists for its initialiser, which registers the cleanup during static initialisation.
// The levels folder is cleared as well, so it has to be set again for a further run.
const bool LevelEditorSession::forgottenWithTheRun_ = RunScopedState::forgetAtRunEnd([] {
    current_.reset();
    userLevels_.clear();
});

LevelEditorSession::LevelEditorSession() : model(GameLevelTemplates::get()) {}

LevelEditorSession& LevelEditorSession::get() {
    if (!current_) current_.reset(new LevelEditorSession());
    return *current_;
}

void LevelEditorSession::start(const std::optional<std::filesystem::path>& file) {
    model.newLevel();
    selection.clear();
    message.clear();
    if (file && !model.open(*file, message)) model.newLevel();
}

std::optional<std::filesystem::path> LevelEditorSession::userFile(const std::string& name) const {
    std::string safe;
    // A typed ending is taken off first, or the filter below would turn "Foo.json" into
    // "Foojson.json".
    std::string stem = name.size() > 5 && name.ends_with(".json") ? name.substr(0, name.size() - 5) : name;
    for (char c : stem)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') safe += c;
    if (safe.empty() || safe.size() > 100) return std::nullopt;
    return userLevels_ / (safe + ".json");
}

Vec2 LevelEditorSession::snapped(Vec2 world) const {
    if (!snap) return world;
    // 1.23 becomes 1.2. Drag offsets go through here too, not only places.
    return {std::round(world.x / kGrid) * kGrid, std::round(world.y / kGrid) * kGrid};
}

std::string LevelEditorSession::title() const {
    const std::string name = model.file() ? model.file()->filename().string() : "New level";
    return name + (model.unsaved() ? " *" : "");
}

std::string LevelEditorSession::levelName() const {
    const std::string stem = model.file() ? model.file()->stem().string() : std::string();
    // "Level12" passes; "Level07" and "Level1b" fall back to "Level1". The size test comes first
    // because stem[5] is read after it.
    const bool isLevel = stem.size() > 5 && stem.rfind("Level", 0) == 0 && stem[5] != '0' &&
                         stem.find_first_not_of("0123456789", 5) == std::string::npos;
    return isLevel ? stem : "Level1";
}

bool LevelEditorSession::keepRecording(bool asSolution, std::string& problem) {
    if (!model.file()) {
        problem = "Save the level first: its solution and losing lines lie beside its file";
        return false;
    }
    if (recording.empty()) {
        problem = "Play-test the level first (Play): the play-test's input is what is kept";
        return false;
    }
    const std::filesystem::path folder = model.file()->parent_path();
    const std::string stem = model.file()->stem().string();
    std::filesystem::path file = folder / (stem + ".solution.json");
    // The loop runs only for a losing line and stops at the first free number: with lose1 and
    // lose2 present it picks lose3. A solution keeps its one name.
    for (int k = 1; !asSolution; ++k) {
        file = folder / (stem + ".lose" + std::to_string(k) + ".json");
        if (!std::filesystem::exists(file)) break;
    }
    // One action a line, as the shipped scripts are written.
    std::string text = "[\n";
    for (size_t i = 0; i < recording.size(); ++i)
        text += "  " + recording[i].dump() + (i + 1 < recording.size() ? ",\n" : "\n");
    text += "]\n";
    if (!LevelFileStyle::writeWhole(file, text, problem)) return false;
    message = "Kept as " + file.filename().string();
    return true;
}

void LevelEditorSession::keepSelectionValid() {
    std::erase_if(selection, [this](size_t i) { return i >= model.objectCount(); });
}

void LevelEditorSession::registerReport() {
    RunReport::addContributor("editor", [](nlohmann::json& report) {
        // Tested first because get() would make a session just to report on it.
        if (!active()) return;
        const LevelEditorSession& s = get();
        report["editor"] = {
            {"file", s.model.file() ? nlohmann::json(s.model.file()->string()) : nlohmann::json()},
            {"objects", s.model.objectCount()},
            {"unsaved", s.model.unsaved()},
            {"undoDepth", s.model.undoDepth()},
            {"selection", s.selection},
            {"snap", s.snap},
            {"error", s.model.error()}};
    });
}

const LevelFile* LevelEditorSession::paletteSample(size_t templateIndex) {
    const auto& all = GameLevelTemplates::get().all();
    if (!samplesMade_) {
        // Far out of the play view, each on a spot of its own, where nothing of the level reaches.
        for (size_t i = 0; i < all.size(); ++i)
            samples_.push_back(model.sample(all[i], {600.0f + static_cast<float>(i % 8) * 40.0f,
                                                     600.0f + static_cast<float>(i / 8) * 40.0f}));
        samplesMade_ = true;
    }
    if (templateIndex >= samples_.size() || !samples_[templateIndex]) return nullptr;
    // samples_ is filled in one go and not grown again, so the pointer holds as long as the
    // session does.
    return &*samples_[templateIndex];
}
