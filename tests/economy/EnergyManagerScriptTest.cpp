/*
 * Opens the main menu and checks that the energy counter, the time-left readout and the pending
 * energy-full notification keep in step with the meter. The tests change the meter through
 * VimtideManager, setEnergy() or the manager's button handlers, then read the labels and the list
 * of pending notifications. The format test needs no scene.
 */
#include <gtest/gtest.h>

#include "economy/CurrentEneregyOnClickScript.hpp"
#include "economy/EnergyManagerScript.hpp"
#include "platform/SaveAndLoad.hpp"
#include "scenes/MenuSceneFixture.hpp"

namespace {
// This object is both the button that taps go to and the parent of the label that counter() reads.
constexpr const char* kCounter = "MenuTopBar/EnergyMeter/CurrentEnergy";
// Spelled as the scene names the object, since the lookup goes by this text.
constexpr const char* kReadout = "TimLeft (1)";

class EnergyManagerScriptTest : public MenuSceneTest {
  protected:
    // Empty when no such notification is pending, whether it was cancelled or never armed.
    std::optional<LocalNotification> energyFull() {
        for (const LocalNotification& n : notifications->pending())
            if (n.id == NotificationsManagerScript::FULL_ENERGY_NOTIFICATION_ID) return n;
        return std::nullopt;
    }
    // Minutes from the device clock now to the energy-full notification.
    double minutesToEnergyFull() {
        // Without a pending notification the result is -1, which matches none of the expected
        // times, so a missing one fails the comparison instead of crashing it.
        std::optional<LocalNotification> n = energyFull();
        return n ? (n->fireAtMillis - clock->unixMillis()) / 60000.0 : -1.0;
    }
    std::string counter() { return textOf(kCounter + std::string("/Amount")); }
};

TEST(EnergyManagerScriptFormat, TheReadoutShowsTheMinutesAndSecondsParts) {
    // Whole hours are left out: 3723 seconds are 1:02:03 and show as "02:03". A negative time
    // keeps its sign in the seconds part.
    const std::pair<long long, const char*> cases[] = {
        {601, "10:01"}, {0, "00:00"}, {59, "00:59"}, {3600 + 2 * 60 + 3, "02:03"}, {-5, "00:-05"}};
    for (auto [seconds, text] : cases)
        EXPECT_EQ(EnergyManagerScript::timeLeftText(TimeSpan(seconds)), text) << seconds;
    EXPECT_EQ(EnergyManagerScript::counterText(29, 30), "29/30");
}

TEST_F(EnergyManagerScriptTest, TheCounterFollowsTheMeterAndTheFullNotificationFollowsTheCounter) {
    open("MainMenu");
    EXPECT_EQ(counter(), "30/30");
    EXPECT_FALSE(energyFull()) << "a full meter has nothing to announce";

    ASSERT_TRUE(VimtideManager::Use(TimeValue::energy, 1));
    EXPECT_EQ(counter(), "29/30");
    EXPECT_DOUBLE_EQ(minutesToEnergyFull(), 10.0) << "refresh rate 10 x 1 unit missing";
    EXPECT_EQ(energyFull()->title, "Your Energy Is Full!");

    VimtideManager::Add(TimeValue::energy, 1);
    EXPECT_EQ(counter(), "30/30");
    EXPECT_FALSE(energyFull()) << "cancelled at capacity";
    EXPECT_EQ(textOf(kReadout), "Full");
}

// Buying capacity at a full meter: the readout shows the time to the next unit at once, and it
// counts down toward the new capacity.
TEST_F(EnergyManagerScriptTest, ACapacityBoughtAtAFullMeterShowsTheTimeToTheNextUnit) {
    open("MainMenu");
    EXPECT_EQ(textOf(kReadout), "Full");
    // The argument is the new capacity, not an addition: 30 becomes 35, and five units at 10
    // minutes each make the 50 minutes below.
    VimtideManager::IncreaseMaxEnergy(TimeValue::energy, 35);
    EXPECT_EQ(counter(), "30/35");
    EXPECT_EQ(textOf(kReadout), "10:01");
    EXPECT_DOUBLE_EQ(minutesToEnergyFull(), 50.0) << "five units missing";
    seconds(3);
    // Both texts are zero-padded to the same width, so comparing them as strings orders them by
    // time. Three seconds off 10:01 leave 09:58, the lower bound.
    EXPECT_LT(textOf(kReadout), "10:01") << "it counts down";
    EXPECT_GE(textOf(kReadout), "09:58");
}

TEST_F(EnergyManagerScriptTest, TheNotificationCountsTheRefreshRateTimesTheUnitsMissing) {
    open("MainMenu");
    VimtideManager::IncreaseEnergyRefreshSpeed(TimeValue::energy, 8);
    setEnergy(12);
    // 30 - 12 is 18 units missing, at 8 minutes each.
    EXPECT_DOUBLE_EQ(minutesToEnergyFull(), 144.0);

    VimtideManager::IncreaseMaxEnergy(TimeValue::energy, 35);
    EXPECT_EQ(counter(), "12/35");
}

TEST_F(EnergyManagerScriptTest, AMenuOpeningBelowCapacityArmsTheNotificationAgain) {
    // Set before the menu opens, because the fill would happen during the opening. All 30 units
    // are then missing, at 10 minutes each.
    SaveAndLoad::SetIsNewPlayer(1);  // no first-run fill: the meter starts empty
    open("MainMenu");
    EXPECT_EQ(counter(), "0/30");
    EXPECT_DOUBLE_EQ(minutesToEnergyFull(), 300.0) << "armed without any change of the amount";
}

TEST_F(EnergyManagerScriptTest, TheTimeLeftShowsForFourSecondsAtTheStartAndAfterEachTap) {
    open("MainMenu");
    setEnergy(20);
    frames(70);  // a regeneration check has run
    ASSERT_NE(shown(kReadout), nullptr);
    // Five characters fit a time such as "09:58" and rule out "Full".
    EXPECT_EQ(textOf(kReadout).size(), 5u) << textOf(kReadout);
    EXPECT_FALSE(buttonAt(kCounter)->interactable) << "taps wait while it shows";
    seconds(4.0);
    EXPECT_EQ(shown(kReadout), nullptr);
    EXPECT_TRUE(buttonAt(kCounter)->interactable);

    tap(kCounter);
    EXPECT_NE(shown(kReadout), nullptr);
    seconds(2.0);
    // If this tap started the four seconds afresh, the readout would still be showing at the last
    // check.
    tap(kCounter);  // ignored: still showing
    EXPECT_NE(shown(kReadout), nullptr);
    seconds(2.0);
    EXPECT_EQ(shown(kReadout), nullptr);
}

TEST_F(EnergyManagerScriptTest, ACounterHiddenWhileItsReadoutShowsIsTappableAgainWhenBack) {
    open("MainMenu");
    // The pointer is kept because shown() finds nothing under this path once the meter is hidden.
    GameObject* meter = shown("MenuTopBar/EnergyMeter");
    ASSERT_NE(meter, nullptr);
    meter->setActive(false);  // hidden in mid-countdown (the pop-up that carries it closes)
    seconds(6.0);
    meter->setActive(true);
    frame();
    // The six hidden seconds have not released the button; the countdown has to run out while the
    // meter is visible.
    EXPECT_FALSE(buttonAt(kCounter)->interactable);
    seconds(4.1);
    EXPECT_TRUE(buttonAt(kCounter)->interactable) << "not left locked for the rest of the scene";
    EXPECT_EQ(shown(kReadout), nullptr);
}

TEST_F(EnergyManagerScriptTest, TheEnergyButtonsAddAndUseOneUnit) {
    open("MainMenu");
    // The handlers are called directly, so this covers their effect on the meter and not the way a
    // tap reaches them.
    auto* manager = scene().findWithTag(EnergyManagerScript::kTag)->getComponent<EnergyManagerScript>();
    manager->UseEnergyButtonClicked();
    EXPECT_EQ(energy(), 29);
    manager->AddEnergyButtonClicked();
    manager->AddEnergyButtonClicked();
    EXPECT_EQ(energy(), 30) << "held at capacity";
}
}  // namespace
