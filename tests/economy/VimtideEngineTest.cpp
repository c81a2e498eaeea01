#include <gtest/gtest.h>

#include <functional>

#include "VimtideTestFixture.hpp"
#include "economy/TimeServer.hpp"
#include "engine/RunReport.hpp"
#include "engine/SceneRegistry.hpp"
#include "platform/SaveAndLoad.hpp"
#include "platform/Settings.hpp"

namespace {
// The period is the refresh minutes times 60 plus one second, so 10 minutes give 601 and 8 minutes
// give 481.
constexpr int64_t kPeriod = 601;  // ten minutes and one second
}

TEST_F(VimtideTest, FreshInstallStartsEmptyCountingFromTheFirstStart) {
    startEngine();
    EXPECT_EQ(amount(), 0);
    EXPECT_EQ(VimtideManager::GetMaxAmount(kEnergy), 30);
    EXPECT_EQ(VimtideManager::GetEnergyRefreshSpeed(kEnergy), 10);
    EXPECT_EQ(value().PeriodSeconds(), kPeriod);
    EXPECT_EQ(value().LastTimeAdded, T0);
    // The counting moment is stored at the very first start, so a later start can measure from it
    // even if no unit has been added yet.
    EXPECT_EQ(stored("LastTimeAdded_energy"), std::to_string(T0));
    EXPECT_EQ(state(), State::Adding);
    EXPECT_EQ(engine->scene().find("Vimtide/VimtideValueBehvaiour_energy"), &valueBehaviour().gameObject());

    // The main menu's first-run set-up fills the meter.
    VimtideManager::Add(kEnergy, 30);
    EXPECT_EQ(amount(), 30);
    EXPECT_EQ(state(), State::Full);
    EXPECT_EQ(value().LastTimeAdded, T0);  // an add from outside leaves the count alone
}

TEST_F(VimtideTest, EntriesAreStoredOnlyThroughTheEncryptingLayer) {
    startEngine();
    VimtideManager::Add(kEnergy, 22);
    pauseAt(T0 + 5);
    for (const char* key : {"Amount_energy", "LastTimeAdded_energy", "LastClosedTime"}) {
        // Each key is looked for under its plain name first, and then under the name the
        // encrypting layer gives it, where a value has to exist.
        EXPECT_FALSE(store->hasKey(key)) << key << " is in the store in the clear";
        const std::string raw = store->getString(*EncryptedPrefs::StoredKeyFor(key));
        EXPECT_FALSE(raw.empty()) << key;
        // The last-added entry holds exactly T0, so its digits would turn up here if the value
        // were stored as plain text.
        EXPECT_EQ(raw.find(std::to_string(T0)), std::string::npos) << key;
    }
    EXPECT_EQ(stored("Amount_energy"), "22");
    EXPECT_EQ(stored("LastClosedTime"), std::to_string(T0 + 5));
    EXPECT_EQ(stored("LastTimeAdded_energy"), std::to_string(T0));
}

// The amount reaches the store as it changes, so a process that dies without a pause or
// shutdown (a crash, a kill) cannot hand back energy it spent; a re-announce, which ends where it
// began, writes nothing.
TEST_F(VimtideTest, TheAmountIsStoredWheneverItChanges) {
    startEngine();
    VimtideManager::Add(kEnergy, 30);
    EXPECT_EQ(stored("Amount_energy"), "30");
    ASSERT_TRUE(VimtideManager::Use(kEnergy, 1));
    EXPECT_EQ(stored("Amount_energy"), "29");
    ASSERT_FALSE(VimtideManager::Use(kEnergy, 40));
    EXPECT_EQ(stored("Amount_energy"), "29");

    // With 601 the re-announce does run, stepping from the capacity of 30 down to 29. The equal
    // write count shows that these intermediate amounts never reach the store.
    const uint64_t writes = store->writeCount();
    value().TempBugFix(601);
    EXPECT_EQ(store->writeCount(), writes);
}

TEST_F(VimtideTest, UseAtFullStampsTheClockAndTheUnitReturnsOneSecondPastThePeriod) {
    startEngine();
    VimtideManager::Add(kEnergy, 30);
    // Fifty seconds pass in Full while the last-added moment stays at T0. This separates the two
    // moments, so the test can tell that Use restarts the count at the present. Counting on from
    // T0 would bring the unit back 50 seconds early.
    runUntilClock(T0 + 50);
    amountsHeard.clear();

    EXPECT_TRUE(VimtideManager::Use(kEnergy, 1));
    EXPECT_EQ(amountsHeard, std::vector<int>{29});
    EXPECT_EQ(state(), State::Adding);
    const int64_t stamped = T0 + 50;
    EXPECT_EQ(value().LastTimeAdded, stamped);
    EXPECT_EQ(stored("LastTimeAdded_energy"), std::to_string(stamped));

    // Through every frame of the second in which the unit falls due, it has not come yet.
    runUntilClock(stamped + kPeriod);
    // While frames run, a unit comes only after its due second is over, so every frame in which
    // the engine clock reads that second must still show 29.
    while (VimtideBehaviour::CurrentTimeSec == stamped + kPeriod) {
        ASSERT_EQ(amount(), 29);
        frame();
    }
    while (amount() == 29 && VimtideBehaviour::CurrentTimeSec < stamped + kPeriod + 3) frame();
    EXPECT_EQ(amount(), 30);
    // The clock and the regeneration check both work in steps of about a second, so the grant may
    // land in either of the two seconds after the due one, here T0 + 652 or T0 + 653.
    EXPECT_GE(VimtideBehaviour::CurrentTimeSec, stamped + kPeriod + 1);
    EXPECT_LE(VimtideBehaviour::CurrentTimeSec, stamped + kPeriod + 2);
    // A unit granted by a running check is stamped with the time of that check. The catch-up on
    // resume stamps the moment the unit fell due instead.
    EXPECT_EQ(value().LastTimeAdded, VimtideBehaviour::CurrentTimeSec);
    // The grant fills the meter, but the change to Full is seen one frame later.
    frame();
    EXPECT_EQ(state(), State::Full);
}

TEST_F(VimtideTest, BackgroundGapGrantsTheWholePeriodsAndKeepsTheProgress) {
    startEngine();
    const int64_t T = T0;
    VimtideManager::Add(kEnergy, 20);
    pauseAt(T + 100);
    EXPECT_EQ(stored("Amount_energy"), "20");
    EXPECT_EQ(stored("LastClosedTime"), std::to_string(T + 100));

    // At T + 1600 two periods of 601 seconds have ended and the third has not. The last-added
    // moment moves to T + 1202 and not to the present, so the 398 seconds already waited count
    // towards the next unit.
    resumeAt(T + 1600);
    EXPECT_EQ(amount(), 22);  // due at T + 601 and T + 1202
    EXPECT_EQ(value().LastTimeAdded, T + 1202);
    EXPECT_EQ(stored("LastTimeAdded_energy"), std::to_string(T + 1202));
    EXPECT_EQ(state(), State::Adding);

    // The next unit is due at T + 1803, granted when that moment is reached exactly.
    pauseAt(T + 1700);
    // 600 seconds have passed since T + 1202, one short of a period. The resume at T + 1803 makes
    // it 601, and there an exact match is enough, unlike while frames run.
    resumeAt(T + 1802);
    EXPECT_EQ(amount(), 22);
    pauseAt(T + 1802);
    resumeAt(T + 1803);
    EXPECT_EQ(amount(), 23);
    EXPECT_EQ(value().LastTimeAdded, T + 1803);

    // A resume without a pause before it catches nothing up.
    clock->set(T + 5000);
    // 3197 seconds have passed since the last unit, which would be worth five more, and the meter
    // has room for them. The amount must still stay at 23.
    engine->sendApplicationPause(false);
    EXPECT_EQ(amount(), 23);
}

TEST_F(VimtideTest, RestartKeepsAmountLastAddedAndCloseMoment) {
    startEngine();
    VimtideManager::Add(kEnergy, 20);
    pauseAt(T0 + 100);
    resumeAt(T0 + 1600);              // 22, last added T0 + 1202
    VimtideManager::Use(kEnergy, 1);  // 21: the amount changed after the last pause
    stopEngine();                     // shutdown stores amount and close moment, clock not read again
    EXPECT_EQ(stored("Amount_energy"), "21");
    // No frame has run since the resume, so the engine clock still reads T0 + 1600, and that is
    // the moment the shutdown stores.
    EXPECT_EQ(stored("LastClosedTime"), std::to_string(T0 + 1600));

    clock->set(T0 + 1700);
    // Only 498 seconds lie between the last-added moment and this start, so nothing is due and the
    // loaded values must come back unchanged.
    restart();
    EXPECT_EQ(amount(), 21);
    EXPECT_EQ(value().LastTimeAdded, T0 + 1202);
    EXPECT_EQ(VimtideBehaviour::TimeServ->GetLastClosedTimeHandle(), T0 + 1600);
    EXPECT_EQ(state(), State::Adding);

    // Closed for longer: the start catches up from the stored moments.
    stopEngine();
    // Two whole periods and ten seconds after the last unit. The start adds two to the 21, and the
    // ten seconds stay as progress because the last-added moment stops at the second due time.
    clock->set(T0 + 1202 + 2 * kPeriod + 10);
    restart();
    EXPECT_EQ(amount(), 23);
    EXPECT_EQ(value().LastTimeAdded, T0 + 1202 + 2 * kPeriod);
}

TEST_F(VimtideTest, TenHoursAwayFillsToCapacityAndNoMore) {
    struct Case {
        const char* away;
        std::function<void()> goAwayAndComeBack;
    };
    // 36000 seconds hold 59 whole periods, which would take the 5 units to 64 without the limit at
    // 30.
    const int64_t tenHours = 10 * 3600;
    const Case cases[] = {
        {"in the background",
         [&] {
             pauseAt(T0 + 10);
             resumeAt(T0 + 10 + tenHours);
         }},
        {"closed",
         [&] {
             pauseAt(T0 + 10);
             stopEngine();
             clock->set(T0 + 10 + tenHours);
             restart();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.away);
        // The engine stores its amount as it shuts down, so it has to stop before the store is
        // emptied. In the other order the last case's amount would be written back.
        stopEngine();
        PlayerPrefs::DeleteAll();
        clock->set(T0);
        startEngine();
        VimtideManager::Add(kEnergy, 5);
        c.goAwayAndComeBack();
        EXPECT_EQ(amount(), 30);
        EXPECT_EQ(state(), State::Full);
    }
}

TEST_F(VimtideTest, ClockSetBackGrantsNothingUntilThePeriodHasPassedAgain) {
    startEngine();
    VimtideManager::Add(kEnergy, 20);
    pauseAt(T0 + kPeriod);
    resumeAt(T0 + kPeriod);  // a unit right now
    ASSERT_EQ(amount(), 21);
    const int64_t L = T0 + kPeriod;

    pauseAt(L);
    // The last unit now lies 3600 seconds in the future, so the time left becomes 601 + 3600 =
    // 4201 seconds.
    resumeAt(L - 3600);
    EXPECT_EQ(amount(), 21);
    timeLeftHeard.clear();
    runUntilClock(L - 3600 + 3);
    ASSERT_FALSE(timeLeftHeard.empty());
    // Every announced time left must exceed a whole period, as the clock first has to make up the
    // hour. Over the three seconds run here it goes from at most 4201 to no less than 4198.
    for (int64_t left : timeLeftHeard) EXPECT_GT(left, kPeriod);
    EXPECT_LE(timeLeftHeard.front(), kPeriod + 3600);
    EXPECT_GE(timeLeftHeard.back(), kPeriod + 3600 - 3);
    EXPECT_EQ(amount(), 21);

    // Forward again: the unit falls due a full period after L, not earlier.
    pauseAt(L - 3590);
    // L + 600 is one second short of the period, and L + 601 below grants the unit. The detour
    // through the earlier time neither shortens nor lengthens the wait.
    resumeAt(L + kPeriod - 1);
    EXPECT_EQ(amount(), 21);
    pauseAt(L + kPeriod - 1);
    resumeAt(L + kPeriod);
    EXPECT_EQ(amount(), 22);
}

TEST_F(VimtideTest, RefreshUpgradeInMidPeriodAppliesToTheUnitInProgress) {
    startEngine();
    VimtideManager::Add(kEnergy, 20);  // counting from T0
    runUntilClock(T0 + 200);
    // The saved level is what the next start reads, and the call below is what changes the running
    // engine, so an upgrade needs both. Level 2 means 8 minutes.
    SaveAndLoad::setRefreshSpeedLevel(2);
    VimtideManager::IncreaseEnergyRefreshSpeed(kEnergy, SaveAndLoad::getEnergyRefreshRate());
    EXPECT_EQ(refreshMinutesHeard, std::vector<int>{8});
    EXPECT_EQ(VimtideManager::GetEnergyRefreshSpeed(kEnergy), 8);
    EXPECT_EQ(value().LastTimeAdded, T0);

    // The new period is 481 seconds, still counted from T0. At 480 nothing is due and at 481 the
    // unit comes, where the old period would have needed 601.
    pauseAt(T0 + 480);
    resumeAt(T0 + 480);
    EXPECT_EQ(amount(), 20);
    pauseAt(T0 + 480);
    resumeAt(T0 + 481);
    EXPECT_EQ(amount(), 21);
    EXPECT_EQ(value().LastTimeAdded, T0 + 481);

    // The store's new rate is read when the table is built at the next start: 481 s.
    restart();
    EXPECT_EQ(value().PeriodSeconds(), 481);
}

// A full meter that gains room starts refilling at once, its next unit a period after the upgrade.
TEST_F(VimtideTest, CapacityUpgradeWhileFullStartsTheRefillTowardTheNewCapacity) {
    startEngine();
    VimtideManager::Add(kEnergy, 30);
    runUntilClock(T0 + 50);
    SaveAndLoad::setMaxEnergyCapacityLevel(1);
    VimtideManager::IncreaseMaxEnergy(kEnergy, SaveAndLoad::getMaxEnergyCapcity());
    EXPECT_EQ(capacitiesHeard, std::vector<int>{35});
    EXPECT_EQ(VimtideManager::GetMaxAmount(kEnergy), 35);
    EXPECT_EQ(state(), State::Adding);
    EXPECT_EQ(value().LastTimeAdded, T0 + 50) << "counted from the upgrade";

    runUntilClock(T0 + 50 + kPeriod - 1);
    EXPECT_EQ(amount(), 30);
    runUntilClock(T0 + 50 + kPeriod + 3);  // checked once a second, so within two seconds of due
    EXPECT_EQ(amount(), 31);
    EXPECT_EQ(state(), State::Adding);

    // A capacity that does not rise above the amount leaves a full meter as it is.
    VimtideManager::Add(kEnergy, 10);
    EXPECT_EQ(state(), State::Full);
    VimtideManager::IncreaseMaxEnergy(kEnergy, 35);
    EXPECT_EQ(state(), State::Full);
}

TEST_F(VimtideTest, AddAndUseAtTheBounds) {
    struct Case {
        const char* name;
        int start;
        bool use;  // else add
        int n;
        bool result;
        int amount;
        // The amounts announced by the call under test. An add at capacity still announces 30
        // although nothing changes, while a refused use announces nothing.
        std::vector<int> heard;
        State state;
    };
    const Case cases[] = {
        {"add past capacity", 28, false, 5, true, 30, {30}, State::Full},
        {"add at capacity", 30, false, 5, true, 30, {30}, State::Full},
        {"use too much", 3, true, 5, false, 3, {}, State::Adding},
        {"use at empty", 0, true, 1, false, 0, {}, State::Adding},
        {"use all", 3, true, 3, true, 0, {0}, State::Adding},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stopEngine();
        PlayerPrefs::DeleteAll();
        startEngine();
        if (c.start > 0) VimtideManager::Add(kEnergy, c.start);
        // Filling the meter to its starting amount was announced too, so that entry is dropped
        // first.
        amountsHeard.clear();
        if (c.use)
            EXPECT_EQ(VimtideManager::Use(kEnergy, c.n), c.result);
        else
            VimtideManager::Add(kEnergy, c.n);
        EXPECT_EQ(amount(), c.amount);
        EXPECT_EQ(amountsHeard, c.heard);
        EXPECT_EQ(state(), c.state);
    }
}

TEST_F(VimtideTest, UseFromFullFailsButStillLeavesFullForOneFrame) {
    startEngine();
    VimtideManager::Add(kEnergy, 30);
    // The refused use takes the engine out of Full although the amount stays at 30. The next frame
    // finds the meter at capacity and goes back.
    EXPECT_FALSE(VimtideManager::Use(kEnergy, 31));
    EXPECT_EQ(amount(), 30);
    EXPECT_EQ(state(), State::Adding);
    frame();
    EXPECT_EQ(state(), State::Full);
}

TEST_F(VimtideTest, ConvertToSliderValueStepsInHundredths) {
    startEngine();
    struct Case {
        int64_t left;
        int minutes;
        float slider;
    };
    // The fraction is cut down to hundredths, not rounded: 300 / 601 is about 0.499 and gives
    // 0.49, as does 240 / 481. A negative time left gives 0.
    const Case cases[] = {{300, 10, 0.49f}, {601, 10, 1.0f}, {0, 10, 0.0f}, {-5, 10, 0.0f}, {240, 8, 0.49f}};
    for (const Case& c : cases) {
        // The minutes are set directly on the value because its period is worked out from them, so
        // 8 makes the divisor 481.
        value().TimeToReloadMin = c.minutes;
        EXPECT_FLOAT_EQ(VimtideManager::ConvertToSliderValue(TimeSpan(c.left), value()), c.slider)
            << c.left << " s of " << value().PeriodSeconds();
    }
}

TEST_F(VimtideTest, ReannounceWalksDownFromCapacityToTheTrueAmount) {
    startEngine();
    VimtideManager::Add(kEnergy, 27);
    amountsHeard.clear();
    // 600 seconds left triggers nothing and 601, a whole period, does. Listeners then hear every
    // amount from the capacity down to the true one, so the last value they hear is right.
    value().TempBugFix(600);
    EXPECT_TRUE(amountsHeard.empty());
    value().TempBugFix(601);
    EXPECT_EQ(amountsHeard, (std::vector<int>{30, 29, 28, 27}));
    EXPECT_EQ(amount(), 27);
    EXPECT_EQ(state(), State::Adding);  // the state is not touched
}

// A stored amount above the capacity would leave the re-announce looping for ever.
TEST_F(VimtideTest, LoadedAmountIsHeldWithinTheMeter) {
    struct Case {
        const char* stored;
        int amount;
    };
    // Amounts above the capacity become 30 and negative ones 0. Text that is not a whole number,
    // including 12.5, also loads as 0 and is not read up to its first odd character.
    const Case cases[] = {{"45", 30}, {"30", 30}, {"17", 17}, {"-3", 0}, {"lots", 0}, {"12.5", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        stopEngine();
        PlayerPrefs::DeleteAll();
        // The entries are written between the emptying of the store and the start, since the
        // engine reads them as it starts. With the last-added moment equal to the current time, no
        // catch-up disturbs the loaded amount.
        seed("LastTimeAdded_energy", std::to_string(T0));
        seed("Amount_energy", c.stored);
        startEngine();
        EXPECT_EQ(amount(), c.amount);
        for (int i = 0; i < 3; ++i) frame();  // the first check re-announces (601 s left)
        EXPECT_EQ(amount(), c.amount);
    }
}

TEST_F(VimtideTest, EngineClockTicksOncePerAccumulatedRealSecondDroppingTheExcess) {
    startEngine();
    Time::setTimeScale(0.0f);  // real time, not game time
    engine->runFrame(0.5f);
    engine->runFrame(0.5f);  // exactly 1.0: not yet
    EXPECT_EQ(VimtideBehaviour::CurrentTimeSec, T0);
    // The sum is now 1.1, past one second, so the clock ticks once and the remaining 0.1 is thrown
    // away.
    engine->runFrame(0.1f);
    EXPECT_EQ(VimtideBehaviour::CurrentTimeSec, T0 + 1);
    engine->runFrame(2.5f);  // one second however long the frame
    EXPECT_EQ(VimtideBehaviour::CurrentTimeSec, T0 + 2);
    // Had the 1.5 seconds left over from the long frame been kept, this frame would tick. Starting
    // again from zero, 0.9 is not enough.
    engine->runFrame(0.9f);
    EXPECT_EQ(VimtideBehaviour::CurrentTimeSec, T0 + 2);

    // Pause and resume read the device clock again.
    pauseAt(T0 + 100);
    EXPECT_EQ(VimtideBehaviour::CurrentTimeSec, T0 + 100);
}

TEST_F(VimtideTest, RegenerationIsCheckedOnceASecond) {
    startEngine();
    // Ten units leave the meter in Adding for the whole run, because 600 frames are about ten
    // seconds and no unit falls due.
    VimtideManager::Add(kEnergy, 10);
    std::vector<int64_t> checkFrames;
    VimtideManager::OnTimeLeftChanged.add(
        [&](TimeSpan, TimeBasedValue&) { checkFrames.push_back(Time::frameCount()); });
    for (int i = 0; i < 600; ++i) frame();
    ASSERT_FALSE(checkFrames.empty());
    EXPECT_EQ(checkFrames.front(), 1);  // the first frame in Adding
    for (size_t i = 1; i < checkFrames.size(); ++i) {
        // Adding up 1/60 as a float does not pass one second on exactly the same frame each time,
        // so a small range is accepted instead of a fixed gap.
        EXPECT_GE(checkFrames[i] - checkFrames[i - 1], 60);
        EXPECT_LE(checkFrames[i] - checkFrames[i - 1], 62);
    }
}

TEST_F(VimtideTest, GettersBeforeTheEngineObjectCountFromTheDeviceClock) {
    // The engine is made directly and not through startEngine, which would also put the energy
    // object into the scene.
    engine = std::make_unique<Engine>();
    EXPECT_EQ(VimtideBehaviour::Instance(), nullptr);
    EXPECT_EQ(amount(), 0);
    EXPECT_EQ(stored("LastTimeAdded_energy"), std::to_string(T0));  // not 0
    VimtideManager::Add(kEnergy, 5);                                // no engine object: nothing
    // Using nothing would fit any amount, so the refusal comes from the absent engine object and
    // not from a lack of energy.
    EXPECT_FALSE(VimtideManager::Use(kEnergy, 0));
    EXPECT_EQ(amount(), 0);
    EXPECT_EQ(VimtideManager::GetAmount(TimeValue::Life), 0);  // not configured
}

TEST_F(VimtideTest, CopyInALaterSceneRemovesItselfAndStoresLikeAShutdown) {
    engine = std::make_unique<Engine>();
    // Both scenes add their own energy object, so loading the second brings a copy while the first
    // is still alive.
    for (const char* name : {"A", "B"})
        engine->scenes().add(name, [](Scene& scene) { VimtideBehaviour::addTo(scene); });
    ASSERT_TRUE(engine->loadSceneNow("A"));
    VimtideBehaviour* first = VimtideBehaviour::Instance();
    ASSERT_NE(first, nullptr);
    VimtideManager::Add(kEnergy, 12);
    frame();

    // Moving the clock before the load makes the copy's close moment distinguishable from the T0
    // at which the first object started.
    clock->set(T0 + 30);
    ASSERT_TRUE(engine->loadSceneNow("B"));
    EXPECT_EQ(engine->scene().findObjectsOfType<VimtideBehaviour>(true).size(), 1u);  // the copy is marked
    // The copy goes away during this frame. The checks after it make sure that it takes neither
    // the shared instance nor the value object with it, and that the amount of 12 survives.
    frame();
    EXPECT_EQ(VimtideBehaviour::Instance(), first);
    EXPECT_EQ(engine->scene().findObjectsOfType<VimtideBehaviour>(true).size(), 1u);
    EXPECT_EQ(engine->scene().findObjectsOfType<VimtideValueBehaviour>(true).size(), 1u);
    EXPECT_EQ(amount(), 12);
    EXPECT_EQ(stored("Amount_energy"), "12");
    EXPECT_EQ(stored("LastClosedTime"), std::to_string(T0 + 30));
    EXPECT_TRUE(VimtideManager::Use(kEnergy, 1));
    EXPECT_EQ(amount(), 11);
}

TEST_F(VimtideTest, RunReportCarriesTheEnergySection) {
    startEngine();
    VimtideManager::Add(kEnergy, 30);
    VimtideManager::Use(kEnergy, 1);
    nlohmann::json report = RunReport::build();
    // The use from a full meter has just restarted the count, so a whole period of 601 seconds is
    // left.
    EXPECT_EQ(report["energy"], (nlohmann::json{{"amount", 29}, {"capacity", 30}, {"secondsToNext", 601}}));
    VimtideManager::Add(kEnergy, 1);
    // One unit fills the meter again, and a full meter has no next unit to wait for.
    EXPECT_EQ(RunReport::build()["energy"]["secondsToNext"], 0);

    engine.reset();  // the run is over: no section, and no table is built for it
    EXPECT_FALSE(RunReport::build().contains("energy"));
    EXPECT_FALSE(VimtideConfig::IsBuilt());
}

// The key derived on a worker that starts after the first frame: an engine object that wakes
// meanwhile reads nothing, so no frame waits for the key; once it is ready the engine reads its
// entries in its next update and announces the amount to whatever showed nothing. A game action
// that needs a value before then waits for the key instead of losing the action.
TEST_F(VimtideTest, TheEngineReadsItsEntriesWhenTheirKeyIsReadyAndAnActionWaitsForIt) {
    for (const bool action : {false, true}) {
        SCOPED_TRACE(action ? "an action before the key" : "the key comes first");
        const std::string salt = action ? "lateKey2" : "lateKey1";
        const Settings settings = Settings::parse(
            R"({"encryptionPassword": "wt28", "encryptionSalt": ")" + salt + R"("})", "settings.json");
        Settings::install(&settings);
        const struct Uninstall {
            ~Uninstall() { Settings::install(nullptr); }
        } uninstall;
        EncryptedPrefs::PrepareLater("wt28", salt);
        startEngine();
        for (int i = 0; i < 3; ++i) frame();
        if (action) {
            VimtideManager::Add(kEnergy, 3);
            EXPECT_EQ(amount(), 3);
        } else {
            EXPECT_FALSE(VimtideManager::IsReady());
            EXPECT_FALSE(VimtideConfig::IsBuilt()) << "nothing was read while the key waits";
            EXPECT_TRUE(amountsHeard.empty());
            EncryptedPrefs::AwaitPrepared();
            EXPECT_TRUE(VimtideManager::IsReady());
            frame();
            EXPECT_TRUE(VimtideConfig::IsBuilt());
            ASSERT_FALSE(amountsHeard.empty()) << "the amount is announced once read";
            EXPECT_EQ(amountsHeard.back(), amount());
        }
        stopEngine();
        EXPECT_EQ(stored("Amount_energy"), std::to_string(action ? 3 : 0)) << "stored under the late key";
    }
}
