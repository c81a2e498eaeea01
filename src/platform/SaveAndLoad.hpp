#pragma once

#include <array>
#include <string>
#include <string_view>

// Everything the game remembers between runs about the player's progress, purchases and settings,
// read and written one preference entry at a time (PlayerPrefs), with no cache. The keys, their
// types, the per-level keys (key + level number in decimal, no separator) and the defaults below
// are the save format: stored saves rely on them, odd spellings included.
//
// Booleans are stored as ints and read as true only when exactly 1; the two first-run getters
// instead report the not-yet-done state while the entry is 0 or missing.
class SaveAndLoad {
  public:
    SaveAndLoad() = delete;

    static constexpr std::string_view IS_LEVEL_OPEN = "isLevelOpen";
    static constexpr std::string_view AMOUNT_OF_STARS = "amountOfStars";
    static constexpr std::string_view IS_LEVEL_FINISHED = "isLevelFinished";
    static constexpr std::string_view MAX_ENERGY_CAPACITY = "maxEnergyCapacity";
    static constexpr std::string_view ENERGY_REFRESH_SPEED = "energyRefreshSpeed";
    static constexpr std::string_view GOLD = "gold";
    static constexpr std::string_view PIN_SPEED = "pinSpeed";
    static constexpr std::string_view MAX_ENERGY_CAPACITY_LEVEL = "maxEnregyCapacityLevel";
    static constexpr std::string_view ENERGY_REFRESH_SPEED_LEVEL = "energyRefreshSpeedLevel";
    static constexpr std::string_view SOUND_EFFECT_VOLUME = "soundEffectVolume";
    static constexpr std::string_view MUSIC_VOLUME = "musicVolume";
    static constexpr std::string_view QUALITY = "quality";
    static constexpr std::string_view SCORE = "score";
    static constexpr std::string_view YELLOW_DUCK = "yellowDuck";
    static constexpr std::string_view WHITE_DUCK = "whiteDuck";
    static constexpr std::string_view GREEN_DUCK = "greenDuck";
    static constexpr std::string_view AMOUNT_OF_HAMMERS = "hammersAmount";
    static constexpr std::string_view IS_NEW_PLAYER = "isNewPlayer";
    static constexpr std::string_view RATE_US_POP_UP_COUNTER = "rateUsPopUpCounter";
    static constexpr std::string_view IS_USER_SEEN_RATE_US = "isUserSeenRateUsPopUp";

    // The upgrade tables, indexed by upgrade level 0 to 4. Row 0 equals the defaults.
    static constexpr std::array<int, 5> ENERGY_CAPACITY_BY_LEVEL = {30, 35, 40, 45, 50};
    static constexpr std::array<int, 5> ENERGY_REFRESH_RATE_BY_LEVEL = {10, 9, 8, 7, 6};

    // Level flags: written once, never cleared (only the main menu's clear-all resets them).
    static bool GetIsLevelOpen(int i);
    static void SetLevelOpen(int i);
    static bool GetIsLevelFinished(int levelNumber);
    static void SetLevelFinished(int levelNumber);

    // Best star rating of a level: never decreases.
    static void setLevelAmountOfStars(int levelNumber, int amountOfStars);
    static int getLevelAmountOfStars(int levelNumber);

    // Energy capacity: only ever raised (a missing entry counts as 0 when comparing); default 30.
    static void setMaxEnergyCapcity(int newCapacity);
    static int getMaxEnergyCapcity();
    // Energy refresh period in minutes; default 10.
    static void setEnergyRefreshRate(int newRefreshRate);
    static int getEnergyRefreshRate();

    // Coins; default 0.
    static void setGoldAmount(int amount);
    static int getGoldAmount();

    // Default 15.
    static void setPinSpeed(float speed);
    static float getPinSpeed();

    // Upgrade levels: store the level, then the table's value for it. Levels outside the tables
    // store the level only.
    static void setMaxEnergyCapacityLevel(int level);
    // Both upgrade levels read 0 until one is stored.
    static int getMaxEnergyCapacityLevel();
    static void setRefreshSpeedLevel(int level);
    static int getRefreshSpeedLevel();

    // The volume sliders' values (default 0 each) and the graphics quality level (default 1).
    static void setSoundEffectVolume(float volume);
    static float getSoundEffectVolume();
    static void setMusicVolume(float volume);
    static float getMusicVolume();
    static void setQuality(int quality);
    static int getQuality();

    // Best score of a level; the caller decides whether a score is a new best.
    static int getScore(int level);
    static void setScore(int level, int amount);

    // Ducks bought in the store, for good.
    static void buyYellowDuck();
    static void buyWhiteDuck();
    static void buyGreenDuck();
    static bool isBoughtYellowDuck();
    static bool isBoughtWhiteDuck();
    static bool isBoughtGreenDuck();

    // Default 0.
    static void setAmountOfHammers(int amount);
    static int getAmountOfHammers();

    // True until the first-run set-up has stored a non-zero value (it stores 1).
    static bool GetIsNewPlayer();
    static void SetIsNewPlayer(int isNewPlayer);

    // Default 4.
    static void setRateUsPopUpCounter(int counter);
    static int getRateUsPopUpCounter();
    // True while the user has NOT yet closed the rate-us window (entry 0 or missing).
    static bool GetIsUserSeenRateUsPopUp();
    static void SetIsUserSeenRateUsPopUp(int isUserSeenRateUsPopUp);

  private:
    static std::string levelKey(std::string_view key, int level);
    static bool isSet(std::string_view key);
    static void setOnce(std::string_view key);
};
