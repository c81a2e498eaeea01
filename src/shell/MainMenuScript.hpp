#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

class GameObject;

// The main menu (on the object tagged "MainMenuManager"). When the scene starts it opens level 1,
// stops leftover sounds, runs the first-run set-up (a full energy meter) and counts down to the
// rate-us offer. It owns five windows of the scene, found by their tags ("Settings", "Store",
// "Info", "Update", "RateUs"), each shown exactly while its flag says so; the menu's buttons set
// the flags and the windows' own close buttons clear them. The rate-us window waits while the
// update window is up.
class MainMenuScript : public Component {
  public:
    static constexpr const char* kTag = "MainMenuManager";
    // The rate-us countdown a first start sets (lowered to 9 by the same start).
    static constexpr int kNewPlayerRateUsCounter = 10;
    // The levels the development handler opens.
    static constexpr int kAllLevels = 52;

    Ref<GameObject> settingWindow;
    Ref<GameObject> storeWindow;
    Ref<GameObject> infoWindow;
    Ref<GameObject> updateWindow;
    Ref<GameObject> rateUsWindow;
    bool settingsWindowStatus = false;
    bool storeWindowStatus = false;
    bool infoWindowStatus = false;
    bool updateWindowStatus = false;
    bool rateUsWindowStatus = false;
    Ref<GameObject> dailyRewardWindow;  // a UI canvas; set in the scene

    void start() override;
    void update() override;

    // Each button plays its click, then opens its window or scene.
    void onPlayClicked();
    void onSettingsClicked();
    void onStoreClicked();
    void onInfoClicked();
    void showDailyRewardWindow();
    void onVisitFaceBookClicked();
    void onVisitInstagramClicked();
    // Development aids, reachable only with the setting developerMenu on.
    void onOPenAllLevelsClick();
    // Clears every stored preference, keeps level 1 open and shows the new balance.
    void onDeleteShardPrefClick();

    // The windows' shown flags, which update() follows.
    void setSettingsWindowStatus(bool status) { settingsWindowStatus = status; }
    void setStoreWindowStatus(bool status) { storeWindowStatus = status; }
    void setInfoWindowStatus(bool status) { infoWindowStatus = status; }
    void setUpdateWindowStatus(bool status) { updateWindowStatus = status; }
    void setRateUsWindowStatus(bool status) { rateUsWindowStatus = status; }

    // A first start fills the energy and sets the rate-us countdown; nothing later.
    void newPlayerInit();
    // Counts the rate-us countdown down at each menu start; at 0 the window opens (until it was seen).
    void rateUsPopUpManagment();

    // The run report's "mainMenu": the five window flags (absent outside the main menu).
    static void registerReport();

  private:
    static void follow(const Ref<GameObject>& window, bool shown);
};
