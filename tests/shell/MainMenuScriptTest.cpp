/*
 * Plays through the main menu as a user would: first and later starts, windows opened and closed,
 * links followed, and the developer buttons. Each opening of the scene counts as a start and
 * changes stored state such as the energy and the rate-us countdown, so the number and order of
 * open() calls matter. For most windows a tap sets a flag on the menu and the window follows a
 * frame later, which is why many checks come after frame().
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/RunReport.hpp"
#include "platform/PlayerPrefs.hpp"
#include "platform/SaveAndLoad.hpp"
#include "scenes/MenuSceneFixture.hpp"
#include "shell/MainMenuScript.hpp"

namespace {
class MainMenuScriptTest : public MenuSceneTest {
  protected:
    MainMenuScript& menu() { return *scene().findObjectOfType<MainMenuScript>(); }
    // Relies on the tag lookup passing over hidden objects: a closed window still exists and can
    // be opened again.
    bool windowShown(const char* tag) { return scene().findWithTag(tag) != nullptr; }
    // Leaves the menu and comes back: another start of the main menu.
    void reopen() {
        // Another scene has to come between, so that the menu is really left and started anew. The
        // last frame lets the windows take up their state.
        open("LevelSelection");
        open("MainMenu");
        frame();
    }
};

TEST_F(MainMenuScriptTest, AFreshInstallStartsWithAFullMeterAndTheRateUsCountdownSet) {
    addLevels(1);
    open("MainMenu");
    frame();
    EXPECT_EQ(energy(), 30);
    EXPECT_EQ(VimtideManager::GetMaxAmount(TimeValue::energy), 30);
    // The stored 1 means that the first start is done; once the prefs are deleted, the player
    // counts as new again.
    EXPECT_EQ(PlayerPrefs::GetInt(SaveAndLoad::IS_NEW_PLAYER), 1);
    EXPECT_EQ(SaveAndLoad::getRateUsPopUpCounter(), 9) << "set to 10, then counted down by the same start";
    EXPECT_TRUE(SaveAndLoad::GetIsLevelOpen(1));
    for (const char* tag : {"Settings", "Store", "Info", "Update", "RateUs"})
        EXPECT_FALSE(windowShown(tag)) << tag << " hides on the first frame";
    EXPECT_EQ(RunReport::build()["mainMenu"], (nlohmann::json{{"settingsWindowStatus", false},
                                                              {"storeWindowStatus", false},
                                                              {"infoWindowStatus", false},
                                                              {"updateWindowStatus", false},
                                                              {"rateUsWindowStatus", false}}));

    // Coming back is not a first start: what was spent stays spent.
    ASSERT_TRUE(VimtideManager::Use(TimeValue::energy, 4));
    reopen();
    // 30 less the 4 spent; a second first-start fill would bring it back to 30.
    EXPECT_EQ(energy(), 26);
    EXPECT_EQ(SaveAndLoad::getRateUsPopUpCounter(), 8);
}

TEST_F(MainMenuScriptTest, TheRateUsWindowIsDueAtTheEleventhStartAndEveryStartAfter) {
    addLevels(1);
    // The first start sets 10 and leaves 9, the tenth leaves 0 with the window still hidden, and
    // the eleventh finds 0 and shows it. The twelfth must not take the counter below 0.
    for (int start = 1; start <= 12; ++start) {
        open("MainMenu");
        frame();
        EXPECT_EQ(windowShown("RateUs"), start >= 11) << "start " << start;
        EXPECT_EQ(menu().rateUsWindowStatus, start >= 11) << "start " << start;
        open("LevelSelection");
    }
    EXPECT_EQ(SaveAndLoad::getRateUsPopUpCounter(), 0);

    // Closed once, the offer never comes back and the counter is never read again.
    open("MainMenu");
    frame();
    tap("RateUsWindow/Container/CloseBtn");
    frame();
    EXPECT_FALSE(windowShown("RateUs"));
    // This flag reads false once the window has been closed, and that stops later offers.
    EXPECT_FALSE(SaveAndLoad::GetIsUserSeenRateUsPopUp());
    // Any value above 0 serves as a marker: a start that still counted down would leave 2.
    SaveAndLoad::setRateUsPopUpCounter(3);
    reopen();
    EXPECT_FALSE(windowShown("RateUs"));
    EXPECT_EQ(SaveAndLoad::getRateUsPopUpCounter(), 3);
}

TEST_F(MainMenuScriptTest, ADueRateUsWindowWaitsWhileTheUpdateWindowIsUp) {
    // Marks the first start as done before opening; otherwise the opening would set the countdown
    // to 10 and the window would not be due.
    SaveAndLoad::SetIsNewPlayer(1);
    SaveAndLoad::setRateUsPopUpCounter(0);
    open("MainMenu");
    menu().setUpdateWindowStatus(true);  // the version check found a newer version
    frame();
    EXPECT_TRUE(windowShown("Update"));
    EXPECT_FALSE(windowShown("RateUs"));
    // The flag says that the window is due, not that it is visible: the update window holds it
    // back without clearing it.
    EXPECT_TRUE(menu().rateUsWindowStatus) << "still due";

    tap("UpdateWindow/Container/Close");
    frame();
    EXPECT_FALSE(windowShown("Update"));
    EXPECT_TRUE(windowShown("RateUs"));
}

TEST_F(MainMenuScriptTest, EachWindowOpensFromItsButtonAndClosesFromItsOwnCloseButton) {
    open("MainMenu");
    struct Case {
        const char* button;
        const char* tag;
        const char* close;
        // A pointer to member, so each row of the table can name the menu flag that its button
        // should switch.
        bool MainMenuScript::*flag;
    };
    const Case cases[] = {
        {"SettingsBtn", "Settings", "SettingsWindow/Container/Close", &MainMenuScript::settingsWindowStatus},
        {"StoreBtn", "Store", "StoreWindow/Container/CloseBtn", &MainMenuScript::storeWindowStatus},
        {"InfoBtn", "Info", "InfoWindow/Container/Close", &MainMenuScript::infoWindowStatus}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // Cues add up over the whole test, so each round compares with its own starting counts.
        const int clicks = cueCount("ButtonClick"), exits = cueCount("ExitButtonClick");
        tap(c.button);
        frame();
        EXPECT_TRUE(menu().*c.flag);
        EXPECT_TRUE(windowShown(c.tag));
        EXPECT_EQ(cueCount("ButtonClick"), clicks + 1);
        tap(c.close);
        frame();
        EXPECT_FALSE(menu().*c.flag);
        EXPECT_FALSE(windowShown(c.tag));
        EXPECT_EQ(cueCount("ExitButtonClick"), exits + 1);
    }
    // The store counts every opening, also from the coins' "+".
    tap("MenuTopBar/GoldManager/Plus");
    frame();
    // One opening from the store button in the loop above and one from the "+".
    EXPECT_EQ(eventCount("Clicked Store"), 2);
    EXPECT_TRUE(windowShown("Store"));
    tap("StoreWindow/Container/CloseBtn");
    frame();

    // This window and the promo one are checked right after the tap, without the extra frame given
    // to the flag-driven windows.
    tap("DailyRewardBtn");
    EXPECT_NE(shown("DailyRewardsWindow"), nullptr);
    tap(kDailyRewardClose);
    EXPECT_EQ(shown("DailyRewardsWindow"), nullptr);

    tap("PromoBtn");
    EXPECT_NE(shown("PromoCodeWindow"), nullptr);
    tap("PromoCodeWindow/Container/CloseBtn");
    EXPECT_EQ(shown("PromoCodeWindow"), nullptr);
}

TEST_F(MainMenuScriptTest, PlayLeadsToLevelSelectionThroughTheLoadingScene) {
    addLevels(1);
    open("MainMenu");
    tap("PlayBtn");
    EXPECT_EQ(cueCount("ButtonClick"), 1);
    EXPECT_EQ(sceneName(), "LoadingScene");
    EXPECT_EQ(scenesOver(2), (std::vector<std::string>{"LevelSelection", "LevelSelection"}));
}

TEST_F(MainMenuScriptTest, TheSocialLinksOpenTheAddressesOfTheSettings) {
    settings.set("facebookPageUrl", "https://facebook.example/fw");
    settings.set("instagramPageUrl", "https://instagram.example/fw");
    open("MainMenu");
    tap("FacebookBtn");
    EXPECT_EQ(DesktopLauncher::lastRequest(), "https://facebook.example/fw");
    tap("InstagramBtn");
    EXPECT_EQ(DesktopLauncher::lastRequest(), "https://instagram.example/fw");

    // The info window's notice carries the same links.
    tap("InfoBtn");
    frame();
    // Cleared so that the address read next can only come from this tap.
    DesktopLauncher::clearLastRequest();
    tap("InfoWindow/Container/Notice/FacebookBtn");
    EXPECT_EQ(DesktopLauncher::lastRequest(), "https://facebook.example/fw");
}

TEST_F(MainMenuScriptTest, TheDevelopmentButtonsComeOnlyWithTheDeveloperSetting) {
    open("MainMenu");
    EXPECT_EQ(shown("DeveloperMenu"), nullptr);

    settings.set("developerMenu", "on");
    // Opened again because the developer menu is built only when the scene is opened with the
    // setting on.
    open("MainMenu");
    tap("DeveloperMenu/OpenAllLevelsBtn");
    EXPECT_TRUE(SaveAndLoad::GetIsLevelOpen(52));
    EXPECT_FALSE(SaveAndLoad::GetIsLevelOpen(53));

    // Gives the deletion something to remove, so that the zeros below mean more than untouched
    // defaults.
    SaveAndLoad::setGoldAmount(300);
    SaveAndLoad::setLevelAmountOfStars(2, 3);
    tap("DeveloperMenu/DeletePrefsBtn");
    EXPECT_EQ(SaveAndLoad::getGoldAmount(), 0);
    EXPECT_EQ(SaveAndLoad::getLevelAmountOfStars(2), 0);
    EXPECT_FALSE(SaveAndLoad::GetIsLevelOpen(2));
    EXPECT_TRUE(SaveAndLoad::GetIsLevelOpen(1)) << "level 1 is opened again at once";
    EXPECT_TRUE(SaveAndLoad::GetIsNewPlayer());
}

TEST_F(MainMenuScriptTest, TheVersionLabelShowsTheBuildsVersion) {
    open("MainMenu");
    // Starting from a std::string makes the plus join text instead of working on bare character
    // pointers.
    EXPECT_EQ(textOf("VersionLabel"), std::string("Version: ") + FERROWIN_VERSION);
}
}  // namespace
