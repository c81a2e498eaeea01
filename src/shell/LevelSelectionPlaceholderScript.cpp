/*
 * Builds the level list once at start from the saved progress, then answers taps. Each tap reads
 * the save again instead of relying on how the button looks. A tap that passes the open check and
 * the energy check spends one energy and gives the level number to Loader; one that fails on
 * energy shows a note, which a routine hides later.
 */
#include "shell/LevelSelectionPlaceholderScript.hpp"

#include <iostream>

#include "art/UiTheme.hpp"
#include "economy/SaveAndLoad.hpp"
#include "economy/VimtideManager.hpp"
#include "engine/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "shell/AudioManager.hpp"
#include "shell/Loader.hpp"

namespace {
GameObject* childOf(const Button& button, std::string_view path) {
    Transform* found = button.transform().find(path);
    return found ? &found->gameObject() : nullptr;
}
}  // namespace

void LevelSelectionPlaceholderScript::start() {
    Ref<LevelSelectionPlaceholderScript> self(this);
    // In level order, so that a level finished just now opens the next one before it is shown.
    for (const LevelSlot& slot : levels) {
        showLevel(slot);
        // The number is copied into the listener, so it does not depend on the list once start has
        // returned.
        if (Button* button = slot.button.get())
            button->onClick.AddListener([self, n = slot.levelNumber] {
                if (self) self->onLevelClick(n);
            });
    }
    if (Button* home = homeButton.get())
        home->onClick.AddListener([self] {
            if (self) self->onMainMenuClicked();
        });
    if (GameObject* note = noEnergyNote.get()) note->setActive(false);
}

// With level 3 finished and level 4 closed, a call for 4 stores it as open and returns true; with
// 3 unfinished the stored state comes back unchanged. Level 1 has no level before it, so it must
// have been opened elsewhere, as the main menu does at start.
bool LevelSelectionPlaceholderScript::openLevelIfEarned(int levelNumber) {
    if (levelNumber > 1 && !SaveAndLoad::GetIsLevelOpen(levelNumber) &&
        SaveAndLoad::GetIsLevelFinished(levelNumber - 1))
        SaveAndLoad::SetLevelOpen(levelNumber);
    return SaveAndLoad::GetIsLevelOpen(levelNumber);
}

void LevelSelectionPlaceholderScript::showLevel(const LevelSlot& slot) {
    Button* button = slot.button.get();
    if (!button) return;
    const bool open = openLevelIfEarned(slot.levelNumber);
    const int stars = open ? SaveAndLoad::getLevelAmountOfStars(slot.levelNumber) : 0;
    // An open level with 0 to 2 stars gets the plain open face; the three-star face needs at least
    // 3.
    const Sprite face = !open        ? UiTheme::levelLocked()
                        : stars >= 3 ? UiTheme::levelThreeStars()
                                     : UiTheme::levelOpen();

    button->interactable = open;
    if (Image* image = button->getComponent<Image>()) image->sprite = face;
    if (GameObject* label = childOf(*button, "LevelIndex"))
        if (Text* text = label->getComponent<Text>()) {
            text->text = open ? std::to_string(slot.levelNumber) : "";
            text->outlineColor = face.gradientBottom.darker(0.45f);
        }
    if (GameObject* lock = childOf(*button, "Lock")) lock->setActive(!open);
    if (GameObject* row = childOf(*button, "Stars")) {
        row->setActive(open);
        // The path starts at the button, not at the row, hence "Stars/Star0". With 2 stars, Star0
        // and Star1 get the lit sprite and Star2 the unlit one.
        for (int k = 0; k < 3; ++k)
            if (GameObject* star = childOf(*button, "Stars/Star" + std::to_string(k)))
                if (Image* image = star->getComponent<Image>())
                    image->sprite = k < stars ? UiTheme::starOn() : UiTheme::starOff();
    }
}

void LevelSelectionPlaceholderScript::onLevelClick(int levelNumber) {
    // The button of a locked level is not interactable, but this method is public and can be
    // called without it.
    if (!SaveAndLoad::GetIsLevelOpen(levelNumber)) {
        playCue("BuyFail");
        std::clog << "Level is locked\n";
        return;
    }
    playCue("ButtonClick2");
    if (VimtideManager::GetAmount(TimeValue::energy) > 0) {
        VimtideManager::Use(TimeValue::energy, 1);
        Loader::Load(Loader::Scene::Level, levelNumber);
    } else {
        showNoEnergyNote();
    }
}

void LevelSelectionPlaceholderScript::onMainMenuClicked() {
    playCue("ButtonClick");
    Loader::Load(Loader::Scene::MainMenu);
}

void LevelSelectionPlaceholderScript::showNoEnergyNote() {
    GameObject* note = noEnergyNote.get();
    if (!note) return;
    note->setActive(true);
    // A second tap while the note shows keeps it up for the full time again.
    if (noteRoutine_ != 0) stopRoutine(noteRoutine_);
    noteRoutine_ = startRoutine(hideNoEnergyNoteLater());
}

Routine LevelSelectionPlaceholderScript::hideNoEnergyNoteLater() {
    co_await WaitForSecondsRealtime{noEnergyNoteSeconds};
    if (GameObject* note = noEnergyNote.get()) note->setActive(false);
    // Zero means that no hide is pending, so the next tap has no finished routine to stop.
    noteRoutine_ = 0;
}

void LevelSelectionPlaceholderScript::playCue(const std::string& cue) {
    // Looked up on each call; a scene with no AudioManager stays silent.
    if (AudioManager* audio = scene().findObjectOfType<AudioManager>()) audio->Play(cue);
}
