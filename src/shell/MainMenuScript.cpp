/*
 * Keeps the visibility of five windows in flags: click handlers and the windows' own scripts write
 * them, and update() brings the objects into line. The first-start set-up has to run before the
 * rate-us countdown, which reads the counter that the set-up stores. The daily reward window
 * stands apart, being switched on directly without a flag.
 */
#include "shell/MainMenuScript.hpp"

#include <nlohmann/json.hpp>

#include "core/Analytics.hpp"
#include "economy/CoinAccount.hpp"
#include "economy/VimtideManager.hpp"
#include "engine/Engine.hpp"
#include "engine/RunReport.hpp"
#include "engine/Scene.hpp"
#include "platform/PlayerPrefs.hpp"
#include "platform/SaveAndLoad.hpp"
#include "shell/AudioManager.hpp"
#include "shell/Loader.hpp"
#include "shell/SocialLinks.hpp"

void MainMenuScript::start() {
    SaveAndLoad::SetLevelOpen(1);
    Scene& s = scene();
    settingWindow = s.findWithTag("Settings");
    storeWindow = s.findWithTag("Store");
    infoWindow = s.findWithTag("Info");
    updateWindow = s.findWithTag("Update");
    rateUsWindow = s.findWithTag("RateUs");
    if (AudioManager* audio = s.findObjectOfType<AudioManager>()) audio->StopAll();
    newPlayerInit();
    rateUsPopUpManagment();
}

void MainMenuScript::newPlayerInit() {
    if (!SaveAndLoad::GetIsNewPlayer()) return;
    VimtideManager::Add(TimeValue::energy, SaveAndLoad::getMaxEnergyCapcity());
    SaveAndLoad::SetIsNewPlayer(1);
    SaveAndLoad::setRateUsPopUpCounter(kNewPlayerRateUsCounter);
}

void MainMenuScript::rateUsPopUpManagment() {
    if (!SaveAndLoad::GetIsUserSeenRateUsPopUp()) return;
    // The window opens on the start that finds 0, not on the one that reaches it: from 10, ten
    // starts count down and the eleventh opens it. Nothing here raises the counter again, so later
    // starts that pass the check above open it too.
    const int counter = SaveAndLoad::getRateUsPopUpCounter();
    if (counter > 0)
        SaveAndLoad::setRateUsPopUpCounter(counter - 1);
    else
        rateUsWindowStatus = true;
}

void MainMenuScript::follow(const Ref<GameObject>& window, bool shown) {
    // Calls setActive() only on a change and skips a window that was not found. As update()
    // repeats this, switching one of these windows directly lasts only until the next pass if its
    // flag disagrees.
    if (GameObject* w = window.get(); w && w->activeSelf() != shown) w->setActive(shown);
}

void MainMenuScript::update() {
    follow(settingWindow, settingsWindowStatus);
    follow(storeWindow, storeWindowStatus);
    follow(infoWindow, infoWindowStatus);
    follow(updateWindow, updateWindowStatus);
    // The rate-us flag stays raised behind the update window, so the offer appears once that
    // window's flag is cleared.
    follow(rateUsWindow, rateUsWindowStatus && !updateWindowStatus);
}

void MainMenuScript::onPlayClicked() {
    AudioManager::PlayCue("ButtonClick");
    Loader::Load(Loader::Scene::LevelSelection);
}

void MainMenuScript::onSettingsClicked() {
    AudioManager::PlayCue("ButtonClick");
    settingsWindowStatus = true;
}

void MainMenuScript::onStoreClicked() {
    Analytics::CustomEvent("Clicked Store");
    AudioManager::PlayCue("ButtonClick");
    storeWindowStatus = true;
}

void MainMenuScript::onInfoClicked() {
    AudioManager::PlayCue("ButtonClick");
    infoWindowStatus = true;
}

void MainMenuScript::showDailyRewardWindow() {
    AudioManager::PlayCue("ButtonClick");
    // update() does not follow this window, so nothing in this class hides it again.
    if (GameObject* window = dailyRewardWindow.get()) window->setActive(true);
}

void MainMenuScript::onVisitFaceBookClicked() {
    SocialLinks::openFacebook();
}

void MainMenuScript::onVisitInstagramClicked() {
    SocialLinks::openInstagram();
}

void MainMenuScript::onOPenAllLevelsClick() {
    for (int level = 1; level <= kAllLevels; ++level) SaveAndLoad::SetLevelOpen(level);
}

void MainMenuScript::onDeleteShardPrefClick() {
    // The wipe goes first: level 1 opened before it would be lost again, and the balance announced
    // would be the old one.
    PlayerPrefs::DeleteAll();
    SaveAndLoad::SetLevelOpen(1);
    CoinAccount::announceBalance();
}

void MainMenuScript::registerReport() {
    // The engine and menu are looked up when the report is made, so this can be registered before
    // either exists and holds no pointer to a menu that has gone.
    RunReport::addContributor("mainMenu", [](nlohmann::json& report) {
        Engine* engine = Engine::current();
        if (!engine) return;
        const auto* menu = engine->scene().findObjectOfType<MainMenuScript>();
        if (!menu) return;
        report["mainMenu"] = {{"settingsWindowStatus", menu->settingsWindowStatus},
                              {"storeWindowStatus", menu->storeWindowStatus},
                              {"infoWindowStatus", menu->infoWindowStatus},
                              {"updateWindowStatus", menu->updateWindowStatus},
                              {"rateUsWindowStatus", menu->rateUsWindowStatus}};
    });
}
