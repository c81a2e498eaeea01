/*
 * Checks how game progress is turned into stored entries: which key and type each operation
 * writes, what its getter gives when nothing is stored, and which writes are skipped.
 * SaveAndLoad's static calls reach the store through PlayerPrefs, so the fixture installs its own
 * store before each test and removes it afterwards. The tests then look at the same data from both
 * sides, calling SaveAndLoad and reading or planting raw entries in the store. The store's write
 * count shows whether a call really wrote or left the entry alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <variant>

#include "TempDir.hpp"
#include "platform/PlayerPrefs.hpp"
#include "platform/PreferenceStore.hpp"
#include "platform/SaveAndLoad.hpp"

class SaveAndLoadTest : public ::testing::Test {
  protected:
    void SetUp() override { PlayerPrefs::install(&store); }
    void TearDown() override { PlayerPrefs::install(nullptr); }

    // The order matters: store is built from a path inside dir, and members are destroyed in
    // reverse, so the store closes before its folder object goes.
    TempDir dir;
    PreferenceStore store{dir / "prefs.db"};
};

TEST_F(SaveAndLoadTest, FreshStoreGivesEveryDefault) {
    for (int level : {1, 7, 52}) {
        EXPECT_FALSE(SaveAndLoad::GetIsLevelOpen(level));
        EXPECT_FALSE(SaveAndLoad::GetIsLevelFinished(level));
        EXPECT_EQ(SaveAndLoad::getLevelAmountOfStars(level), 0);
        EXPECT_EQ(SaveAndLoad::getScore(level), 0);
    }
    EXPECT_EQ(SaveAndLoad::getMaxEnergyCapcity(), 30);
    EXPECT_EQ(SaveAndLoad::getEnergyRefreshRate(), 10);
    EXPECT_EQ(SaveAndLoad::getMaxEnergyCapacityLevel(), 0);
    EXPECT_EQ(SaveAndLoad::getRefreshSpeedLevel(), 0);
    EXPECT_EQ(SaveAndLoad::getGoldAmount(), 0);
    EXPECT_EQ(SaveAndLoad::getPinSpeed(), 15.0f);
    EXPECT_EQ(SaveAndLoad::getSoundEffectVolume(), 0.0f);
    EXPECT_EQ(SaveAndLoad::getMusicVolume(), 0.0f);
    EXPECT_EQ(SaveAndLoad::getQuality(), 1);
    EXPECT_FALSE(SaveAndLoad::isBoughtYellowDuck());
    EXPECT_FALSE(SaveAndLoad::isBoughtWhiteDuck());
    EXPECT_FALSE(SaveAndLoad::isBoughtGreenDuck());
    EXPECT_EQ(SaveAndLoad::getAmountOfHammers(), 0);
    // Both first-run getters are true on an empty store, because a missing entry counts as 0 and
    // they ask whether the value is 0.
    EXPECT_TRUE(SaveAndLoad::GetIsNewPlayer());
    EXPECT_EQ(SaveAndLoad::getRateUsPopUpCounter(), 4);
    EXPECT_TRUE(SaveAndLoad::GetIsUserSeenRateUsPopUp());
    EXPECT_EQ(store.writeCount(), 0u);  // reading never writes
}

// The save format: each operation writes its value, with its type, under the stored key.
TEST_F(SaveAndLoadTest, OperationsWriteTheSaveFormatKeys) {
    using Value = std::variant<int, float>;
    // The variant carries the expected type as well as the value: 1 selects the int check and
    // 20.5f the float check in the loop below.
    struct Case {
        std::function<void()> write;
        std::string key;
        Value value;
    };
    // All cases share one store and each is checked right after its write, so later ones may
    // change earlier entries. The refresh level 3 writes a rate of 7 over the 8 stored before it,
    // while capacity level 1 offers 35 and leaves the 45 alone.
    const Case cases[] = {
        {[] { SaveAndLoad::SetLevelOpen(7); }, "isLevelOpen7", 1},
        {[] { SaveAndLoad::SetLevelFinished(12); }, "isLevelFinished12", 1},
        {[] { SaveAndLoad::setLevelAmountOfStars(3, 2); }, "amountOfStars3", 2},
        {[] { SaveAndLoad::setScore(12, 295); }, "score12", 295},
        {[] { SaveAndLoad::setMaxEnergyCapcity(45); }, "maxEnergyCapacity", 45},
        {[] { SaveAndLoad::setEnergyRefreshRate(8); }, "energyRefreshSpeed", 8},
        {[] { SaveAndLoad::setGoldAmount(-5); }, "gold", -5},
        {[] { SaveAndLoad::setPinSpeed(20.5f); }, "pinSpeed", 20.5f},
        {[] { SaveAndLoad::setMaxEnergyCapacityLevel(1); }, "maxEnregyCapacityLevel", 1},
        {[] { SaveAndLoad::setRefreshSpeedLevel(3); }, "energyRefreshSpeedLevel", 3},
        {[] { SaveAndLoad::setSoundEffectVolume(-12.5f); }, "soundEffectVolume", -12.5f},
        {[] { SaveAndLoad::setMusicVolume(-80.0f); }, "musicVolume", -80.0f},
        {[] { SaveAndLoad::setQuality(2); }, "quality", 2},
        {[] { SaveAndLoad::buyYellowDuck(); }, "yellowDuck", 1},
        {[] { SaveAndLoad::buyWhiteDuck(); }, "whiteDuck", 1},
        {[] { SaveAndLoad::buyGreenDuck(); }, "greenDuck", 1},
        {[] { SaveAndLoad::setAmountOfHammers(3); }, "hammersAmount", 3},
        {[] { SaveAndLoad::SetIsNewPlayer(1); }, "isNewPlayer", 1},
        {[] { SaveAndLoad::setRateUsPopUpCounter(2); }, "rateUsPopUpCounter", 2},
        {[] { SaveAndLoad::SetIsUserSeenRateUsPopUp(1); }, "isUserSeenRateUsPopUp", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        c.write();
        if (const int* expected = std::get_if<int>(&c.value)) {
            EXPECT_EQ(store.typeOf(c.key), PreferenceStore::ValueType::Int);
            // The default of -999 is no expected value, so a missing entry or one of another type
            // cannot pass by chance.
            EXPECT_EQ(store.getInt(c.key, -999), *expected);
        } else {
            EXPECT_EQ(store.typeOf(c.key), PreferenceStore::ValueType::Float);
            EXPECT_EQ(store.getFloat(c.key, -999.0f), std::get<float>(c.value));
        }
    }
    // Per-level keys are key + decimal level with no separator: level 1 and level 11 never meet.
    EXPECT_FALSE(store.hasKey("isLevelOpen1"));
    // Level 7 was opened by the table above and level 1 is opened here; level 11 shares its first
    // digit with level 1 and must stay closed.
    SaveAndLoad::SetLevelOpen(1);
    EXPECT_FALSE(SaveAndLoad::GetIsLevelOpen(11));
    EXPECT_TRUE(SaveAndLoad::GetIsLevelOpen(7));
    EXPECT_EQ(SaveAndLoad::getScore(12), 295);
    EXPECT_EQ(SaveAndLoad::getScore(1), 0);
}

TEST_F(SaveAndLoadTest, WriteOnceFlagsAreNotRewritten) {
    SaveAndLoad::SetLevelOpen(7);
    SaveAndLoad::SetLevelFinished(7);
    // Counted after the first round of writes, so any increase would come from the repeated calls.
    const uint64_t writes = store.writeCount();
    SaveAndLoad::SetLevelOpen(7);
    SaveAndLoad::SetLevelFinished(7);
    EXPECT_EQ(store.writeCount(), writes);
    EXPECT_TRUE(SaveAndLoad::GetIsLevelOpen(7));
    EXPECT_TRUE(SaveAndLoad::GetIsLevelFinished(7));

    // Anything but 1 is "not set", so it gets written.
    store.setInt("isLevelOpen8", 2);
    SaveAndLoad::SetLevelOpen(8);
    EXPECT_EQ(store.getInt("isLevelOpen8", 0), 1);
}

TEST_F(SaveAndLoadTest, KeepTheBestWritesOnlyWhenGreater) {
    // An empty optional stands for no entry at all, which the getter alone cannot tell from a
    // stored 0.
    struct Case {
        std::optional<int> stored;
        int offered;
        std::optional<int> expected;
    };
    const Case stars[] = {
        {3, 2, 3}, {1, 2, 2}, {2, 2, 2}, {2, 0, 2}, {std::nullopt, 0, std::nullopt}, {std::nullopt, 3, 3}};
    for (const auto& c : stars) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored.value_or(-1) << ", offered " << c.offered);
        // Each case starts from an empty store, and the count is taken after the planted entry, so
        // only the call under test is measured.
        store.deleteAll();
        if (c.stored) store.setInt("amountOfStars5", *c.stored);
        const uint64_t writes = store.writeCount();
        SaveAndLoad::setLevelAmountOfStars(5, c.offered);
        // One write is expected exactly when the entry should change. Stored 1 and offered 2 gives
        // one write; 2 over 2 gives none; 0 with nothing stored gives none and creates no entry,
        // since 0 is not greater than 0.
        EXPECT_EQ(store.writeCount() - writes, c.expected != c.stored ? 1u : 0u);
        EXPECT_EQ(store.hasKey("amountOfStars5"), c.expected.has_value());
        EXPECT_EQ(SaveAndLoad::getLevelAmountOfStars(5), c.expected.value_or(0));
    }

    // Capacity compares against 0 when missing (not against its default of 30).
    store.deleteAll();
    // 20 is greater than 0 and is written, so the getter drops from its default of 30 to 20. After
    // that 35 replaces 20, and 30 is refused.
    SaveAndLoad::setMaxEnergyCapcity(20);
    EXPECT_EQ(SaveAndLoad::getMaxEnergyCapcity(), 20);
    SaveAndLoad::setMaxEnergyCapcity(35);
    SaveAndLoad::setMaxEnergyCapcity(30);
    EXPECT_EQ(SaveAndLoad::getMaxEnergyCapcity(), 35);
}

TEST_F(SaveAndLoadTest, UpgradeLevelsStoreTheTableValues) {
    // Setting a level also offers the capacity for it: level 2 gives 30 + 5 * 2 = 40. The
    // keep-the-greater rule still applies, so the 35 offered next changes nothing.
    SaveAndLoad::setMaxEnergyCapacityLevel(2);
    EXPECT_EQ(SaveAndLoad::getMaxEnergyCapacityLevel(), 2);
    EXPECT_EQ(SaveAndLoad::getMaxEnergyCapcity(), 40);
    SaveAndLoad::setMaxEnergyCapcity(35);
    EXPECT_EQ(SaveAndLoad::getMaxEnergyCapcity(), 40);
    SaveAndLoad::setMaxEnergyCapacityLevel(1);  // the level follows, the capacity never shrinks
    EXPECT_EQ(SaveAndLoad::getMaxEnergyCapacityLevel(), 1);
    EXPECT_EQ(SaveAndLoad::getMaxEnergyCapcity(), 40);

    // Each level takes one off the base rate of 10, so level 4 gives 6. Going back to level 1
    // raises it to 9, unlike the capacity.
    SaveAndLoad::setRefreshSpeedLevel(4);
    EXPECT_EQ(SaveAndLoad::getRefreshSpeedLevel(), 4);
    EXPECT_EQ(SaveAndLoad::getEnergyRefreshRate(), 6);
    SaveAndLoad::setRefreshSpeedLevel(1);  // the refresh rate is written unconditionally
    EXPECT_EQ(SaveAndLoad::getEnergyRefreshRate(), 9);

    // The capacity of 40 reached above carries over into this loop, hence the max: levels 0 to 2
    // stay at 40, level 3 gives 45 and level 4 gives 50.
    for (int level = 0; level <= 4; ++level) {
        SaveAndLoad::setMaxEnergyCapacityLevel(level);
        SaveAndLoad::setRefreshSpeedLevel(level);
        EXPECT_EQ(SaveAndLoad::getMaxEnergyCapcity(), std::max(40, 30 + 5 * level));
        EXPECT_EQ(SaveAndLoad::getEnergyRefreshRate(), 10 - level);
    }
}

TEST_F(SaveAndLoadTest, UpgradeLevelOutsideTheTablesStoresOnlyTheLevel) {
    // 5 and -1 lie just past either end of the levels 0 to 4. The store is fresh, so the missing
    // keys prove that no capacity or rate was written for them.
    SaveAndLoad::setMaxEnergyCapacityLevel(5);
    SaveAndLoad::setRefreshSpeedLevel(-1);
    EXPECT_EQ(SaveAndLoad::getMaxEnergyCapacityLevel(), 5);
    EXPECT_EQ(SaveAndLoad::getRefreshSpeedLevel(), -1);
    EXPECT_FALSE(store.hasKey("maxEnergyCapacity"));
    EXPECT_FALSE(store.hasKey("energyRefreshSpeed"));
}

TEST_F(SaveAndLoadTest, FlagsAreTrueOnlyForOneAndFirstRunGettersOnlyForZero) {
    struct Case {
        int stored;
        bool flag;
        bool notYetDone;
    };
    // The two kinds of getter are not opposites: for 2 and -1 both are false. Code that treats one
    // as the negation of the other would break on such values.
    for (const Case& c :
         {Case{0, false, true}, Case{1, true, false}, Case{2, false, false}, Case{-1, false, false}}) {
        SCOPED_TRACE(c.stored);
        // The values are planted directly in the store because the setters for opened and finished
        // levels and for ducks take no value to write.
        for (const char* key : {"isLevelOpen5", "isLevelFinished5", "yellowDuck", "whiteDuck", "greenDuck",
                                "isNewPlayer", "isUserSeenRateUsPopUp"})
            store.setInt(key, c.stored);
        EXPECT_EQ(SaveAndLoad::GetIsLevelOpen(5), c.flag);
        EXPECT_EQ(SaveAndLoad::GetIsLevelFinished(5), c.flag);
        EXPECT_EQ(SaveAndLoad::isBoughtYellowDuck(), c.flag);
        EXPECT_EQ(SaveAndLoad::isBoughtWhiteDuck(), c.flag);
        EXPECT_EQ(SaveAndLoad::isBoughtGreenDuck(), c.flag);
        EXPECT_EQ(SaveAndLoad::GetIsNewPlayer(), c.notYetDone);
        EXPECT_EQ(SaveAndLoad::GetIsUserSeenRateUsPopUp(), c.notYetDone);
    }
}

TEST_F(SaveAndLoadTest, ProgressSurvivesReopeningTheStore) {
    SaveAndLoad::SetLevelOpen(3);
    SaveAndLoad::setLevelAmountOfStars(3, 3);
    SaveAndLoad::setPinSpeed(12.25f);
    SaveAndLoad::setGoldAmount(250);
    // Takes the fixture's store out of use before another is opened on the same file. The values
    // read below must therefore come from that file and not from anything the first store object
    // holds.
    PlayerPrefs::install(nullptr);
    {
        PreferenceStore reopened(dir / "prefs.db");
        PlayerPrefs::install(&reopened);
        EXPECT_TRUE(SaveAndLoad::GetIsLevelOpen(3));
        EXPECT_EQ(SaveAndLoad::getLevelAmountOfStars(3), 3);
        EXPECT_EQ(SaveAndLoad::getPinSpeed(), 12.25f);
        EXPECT_EQ(SaveAndLoad::getGoldAmount(), 250);
        // Must come before the closing brace, where reopened is destroyed; otherwise PlayerPrefs
        // would be left pointing at a dead store.
        PlayerPrefs::install(nullptr);
    }
}
