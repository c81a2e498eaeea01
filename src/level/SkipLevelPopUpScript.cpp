#include "level/SkipLevelPopUpScript.hpp"

#include "core/Analytics.hpp"
#include "engine/Scene.hpp"
#include "engine/Time.hpp"
#include "level/LevelManagerScript.hpp"
#include "level/LevelSceneName.hpp"
#include "level/LevelScreenLookup.hpp"
#include "platform/SaveAndLoad.hpp"
#include "shell/Loader.hpp"
#include "shell/SoundCue.hpp"
#include "ui/Button.hpp"

void SkipLevelPopUpScript::start() {
    levelManager = LevelScreenLookup::levelManager(scene());
    CloseBtn = LevelScreenLookup::button(*this, "Container/Close", [this] { onNoClicked(); });
    YesBtn = LevelScreenLookup::button(*this, "Container/Yes", [this] { onYesClicked(); });
    NoBtn = LevelScreenLookup::button(*this, "Container/No", [this] { onNoClicked(); });
}

bool SkipLevelPopUpScript::isBackOpen() const {
    return levelManager && levelManager->showSkipLevelPopUp;
}

void SkipLevelPopUpScript::onYesClicked() {
    const int hammers = SaveAndLoad::getAmountOfHammers();
    // The pop-up is only reached with a hammer in hand; should it be reached without one, a skip
    // is not given away and the count never goes below zero.
    if (hammers <= 0) {
        onNoClicked();
        return;
    }
    Time::setTimeScale(1.0f);
    SaveAndLoad::setAmountOfHammers(hammers - 1);
    SoundCue::play("ButtonClick");
    const int level = LevelSceneName::number(scene().name());
    SaveAndLoad::SetLevelFinished(level);
    SaveAndLoad::setLevelAmountOfStars(level, 0);  // never lowers an earlier rating
    Analytics::CustomEvent("LevelSkip", {{"Level", level}});
    Loader::Load(Loader::Scene::LevelSelection);
}

void SkipLevelPopUpScript::onNoClicked() {
    SoundCue::play("ButtonClick");
    if (levelManager) levelManager->showSkipLevelPopUp = false;
}
