/*
 * Runs beside a level under test, turning touches into script entries and feeding a given script
 * back as input. update records the current frame and reads the level's state; lateUpdate then
 * refreshes the labels and runs the player. Both directions count from firstFrame_, so it must be
 * set before a touch is recorded or a replay is shifted. What was gathered reaches the editor
 * session only in onDestroy.
 */
#include "scenes/PlayTestScript.hpp"

#include "engine/Engine.hpp"
#include "engine/GameObject.hpp"
#include "engine/Input.hpp"
#include "engine/Scene.hpp"
#include "engine/Time.hpp"
#include "level/LevelManagerScript.hpp"
#include "level/LoseMenuScript.hpp"
#include "level/WinMenuScript.hpp"
#include "level/topBarScript.hpp"
#include "scenes/LevelEditorScript.hpp"
#include "scenes/LevelEditorSession.hpp"
#include "ui/Text.hpp"
#include "ui/UiLookup.hpp"

namespace {
// Null means the phase is not recorded, so a resting finger adds no entry. A cancelled touch
// counts as ended, so the recording still lifts the finger.
const char* phaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "began";
        case TouchPhase::Moved:
            return "moved";
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            return "ended";
        case TouchPhase::Stationary:
            break;
    }
    return nullptr;
}
}  // namespace

void PlayTestScript::start() {
    firstFrame_ = Time::frameCount();
}

void PlayTestScript::update() {
    if (firstFrame_ < 0) firstFrame_ = Time::frameCount();
    record();
    // Without a manager, outcome_ keeps its last value.
    if (GameObject* manager = scene().findWithTag("LevelManager"))
        if (auto* m = manager->getComponent<LevelManagerScript>()) {
            using State = LevelManagerScript::GameState;
            outcome_ = m->currentGameState == State::Win    ? "won"
                       : m->currentGameState == State::Lost ? "lost"
                                                            : "neither";
        }
    // Comes after record, so a touch in the leaving frame is still kept.
    if (Input::getKeyDown("Escape")) Engine::get().loadScene(LevelEditorScript::kScene);
}

void PlayTestScript::record() {
    if (Input::touchCount() == 0) return;
    const Touch touch = Input::getTouch(0);
    const char* phase = phaseName(touch.phase);
    if (!phase) return;
    // If the scene began at engine frame 10, a touch at frame 13 is stored as frame 5.
    const int64_t frame = Time::frameCount() - firstFrame_ + kFirstLevelFrame;
    recording_.push_back(
        {{"frame", frame}, {"touch", phase}, {"screen", {touch.position.x, touch.position.y}}});
}

std::string PlayTestScript::caption() {
    const std::optional<std::filesystem::path>& file = LevelEditorSession::get().model.file();
    return "Test: " + (file ? file->stem().string() : std::string("new level"));
}

void PlayTestScript::labelScreens() {
    // The screens name the level by its scene, which is the play-test's own here: they name the
    // level being made instead, each frame, since a menu names it again when it first opens.
    const std::string text = caption();
    if (auto* bar = scene().findObjectOfType<topBarScript>()) bar->setLevelLabel(text);
    if (auto* lose = scene().findObjectOfType<LoseMenuScript>()) lose->setLevelLabel(text);
    if (auto* win = scene().findObjectOfType<WinMenuScript>()) {
        win->currentLevel = text;
        if (win->levelLabelText) win->levelLabelText->text = text;
    }
}

void PlayTestScript::lateUpdate() {
    if (LevelEditorSession::active()) labelScreens();
    // A new player takes its first turn in the same call that creates it. One that fails is
    // reported and dropped, and does not restart because startReplay has emptied `replay`.
    if (!player_ && !replay.is_null()) startReplay();
    if (!player_) return;
    std::string error;
    if (!player_->beforeFrame(Engine::get(), error)) {
        LevelEditorSession::get().message = error;
        player_.reset();
    }
}

// With firstFrame_ at 10 the offset is 9, so script frame 2 becomes engine frame 11. Entries
// without an integer frame are left as they are for parse to judge.
void PlayTestScript::startReplay() {
    const int64_t offset = firstFrame_ - 1;
    if (replay.is_array())
        for (nlohmann::json& entry : replay)
            if (entry.is_object() && entry.contains("frame") && entry["frame"].is_number_integer())
                entry["frame"] = entry["frame"].get<int64_t>() + offset;
    std::string error;
    std::optional<InputScript> parsed = InputScript::parse(replay.dump(), "the plan's script", error);
    // Emptied before the result is checked; otherwise a script that fails to parse would be tried
    // again each frame.
    replay = nullptr;
    if (!parsed) {
        LevelEditorSession::get().message = error;
        return;
    }
    player_.emplace(
        *parsed, [](const std::string& path) { return UiLookup::screenPointOf(path); }, [](double) {});
}

void PlayTestScript::onDestroy() {
    if (!LevelEditorSession::active()) return;
    LevelEditorSession& s = LevelEditorSession::get();
    s.recording = recording_;
    s.recordedOutcome = outcome_;
}
