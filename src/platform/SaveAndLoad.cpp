/*
 * Turns each question about progress, purchases and settings into PlayerPrefs reads and writes, so
 * the stored entries are the only state and a getter sees whatever was stored last. Per-level
 * entries get their key from levelKey, and one-way flags go through isSet and setOnce. Star
 * ratings and energy capacity are compared with the stored value first and only grow, while the
 * other numeric setters overwrite. The two upgrade-level setters also look up their table and pass
 * the result to the matching value setter.
 */
#include "platform/SaveAndLoad.hpp"

#include <iostream>
#include <optional>

#include "platform/PlayerPrefs.hpp"

namespace {

// A level outside the table has no value to store; the store never asks for one (it stops offering
// an upgrade after the last row), so say so rather than read past the table.
std::optional<int> upgradeRow(const std::array<int, 5>& table, int level, const char* what) {
    // The lower bound has to be tested before the cast, since -1 as size_t would become a huge
    // index. With five rows, level 4 gives the last one and level 5 gives nullopt.
    if (level >= 0 && level < static_cast<int>(table.size())) return table[static_cast<size_t>(level)];
    std::cerr << "ferrowin: no " << what << " upgrade for level " << level << "; the " << what
              << " is left unchanged\n";
    return std::nullopt;
}

}  // namespace

// Level 12 under "score" becomes "score12".
std::string SaveAndLoad::levelKey(std::string_view key, int level) {
    return std::string(key) + std::to_string(level);
}

// A missing entry falls back to 0 and so reads as false, as does a stored 2.
bool SaveAndLoad::isSet(std::string_view key) {
    return PlayerPrefs::GetInt(key, 0) == 1;
}

// Nothing writes 0 to these flags, so skipping the write when already 1 keeps them set for good.
void SaveAndLoad::setOnce(std::string_view key) {
    if (PlayerPrefs::GetInt(key, 0) == 1) return;
    PlayerPrefs::SetInt(key, 1);
}

bool SaveAndLoad::GetIsLevelOpen(int i) {
    return isSet(levelKey(IS_LEVEL_OPEN, i));
}

void SaveAndLoad::SetLevelOpen(int i) {
    setOnce(levelKey(IS_LEVEL_OPEN, i));
}

bool SaveAndLoad::GetIsLevelFinished(int levelNumber) {
    return isSet(levelKey(IS_LEVEL_FINISHED, levelNumber));
}

void SaveAndLoad::SetLevelFinished(int levelNumber) {
    setOnce(levelKey(IS_LEVEL_FINISHED, levelNumber));
}

void SaveAndLoad::setLevelAmountOfStars(int levelNumber, int amountOfStars) {
    const std::string key = levelKey(AMOUNT_OF_STARS, levelNumber);
    // The comparison is strict: with 2 stored, 3 is written but 2 and 1 are not. A rating of 0 on
    // an unrated level creates no entry.
    if (amountOfStars > PlayerPrefs::GetInt(key, 0)) PlayerPrefs::SetInt(key, amountOfStars);
}

int SaveAndLoad::getLevelAmountOfStars(int levelNumber) {
    return PlayerPrefs::GetInt(levelKey(AMOUNT_OF_STARS, levelNumber), 0);
}

void SaveAndLoad::setMaxEnergyCapcity(int newCapacity) {
    // Compares with 0 rather than the getter's default of 30, so a first call with 30 does store
    // the entry.
    if (newCapacity > PlayerPrefs::GetInt(MAX_ENERGY_CAPACITY, 0))
        PlayerPrefs::SetInt(MAX_ENERGY_CAPACITY, newCapacity);
}

int SaveAndLoad::getMaxEnergyCapcity() {
    return PlayerPrefs::GetInt(MAX_ENERGY_CAPACITY, ENERGY_CAPACITY_BY_LEVEL[0]);
}

void SaveAndLoad::setEnergyRefreshRate(int newRefreshRate) {
    PlayerPrefs::SetInt(ENERGY_REFRESH_SPEED, newRefreshRate);
}

int SaveAndLoad::getEnergyRefreshRate() {
    return PlayerPrefs::GetInt(ENERGY_REFRESH_SPEED, ENERGY_REFRESH_RATE_BY_LEVEL[0]);
}

// Takes the new total, not a change: callers add or subtract from getGoldAmount() themselves.
void SaveAndLoad::setGoldAmount(int amount) {
    PlayerPrefs::SetInt(GOLD, amount);
}

int SaveAndLoad::getGoldAmount() {
    return PlayerPrefs::GetInt(GOLD, 0);
}

void SaveAndLoad::setPinSpeed(float speed) {
    PlayerPrefs::SetFloat(PIN_SPEED, speed);
}

float SaveAndLoad::getPinSpeed() {
    return PlayerPrefs::GetFloat(PIN_SPEED, 15.0f);
}

void SaveAndLoad::setMaxEnergyCapacityLevel(int level) {
    PlayerPrefs::SetInt(MAX_ENERGY_CAPACITY_LEVEL, level);
    // Level 2 gives 40, but a stored 45 would stay, because setMaxEnergyCapcity never lowers it.
    if (auto capacity = upgradeRow(ENERGY_CAPACITY_BY_LEVEL, level, "energy capacity"))
        setMaxEnergyCapcity(*capacity);
}

int SaveAndLoad::getMaxEnergyCapacityLevel() {
    return PlayerPrefs::GetInt(MAX_ENERGY_CAPACITY_LEVEL, 0);
}

void SaveAndLoad::setRefreshSpeedLevel(int level) {
    PlayerPrefs::SetInt(ENERGY_REFRESH_SPEED_LEVEL, level);
    // Unlike capacity, the rate follows the level both ways: level 3 stores 7, and going back to
    // level 1 stores 9.
    if (auto rate = upgradeRow(ENERGY_REFRESH_RATE_BY_LEVEL, level, "energy refresh rate"))
        setEnergyRefreshRate(*rate);
}

int SaveAndLoad::getRefreshSpeedLevel() {
    return PlayerPrefs::GetInt(ENERGY_REFRESH_SPEED_LEVEL, 0);
}

void SaveAndLoad::setSoundEffectVolume(float volume) {
    PlayerPrefs::SetFloat(SOUND_EFFECT_VOLUME, volume);
}

float SaveAndLoad::getSoundEffectVolume() {
    return PlayerPrefs::GetFloat(SOUND_EFFECT_VOLUME, 0.0f);
}

void SaveAndLoad::setMusicVolume(float volume) {
    PlayerPrefs::SetFloat(MUSIC_VOLUME, volume);
}

float SaveAndLoad::getMusicVolume() {
    return PlayerPrefs::GetFloat(MUSIC_VOLUME, 0.0f);
}

void SaveAndLoad::setQuality(int quality) {
    PlayerPrefs::SetInt(QUALITY, quality);
}

int SaveAndLoad::getQuality() {
    return PlayerPrefs::GetInt(QUALITY, 1);
}

int SaveAndLoad::getScore(int level) {
    return PlayerPrefs::GetInt(levelKey(SCORE, level), 0);
}

// Overwrites unconditionally, so a lower score would replace a higher one.
void SaveAndLoad::setScore(int level, int amount) {
    PlayerPrefs::SetInt(levelKey(SCORE, level), amount);
}

// Records ownership only; the gold entry is not touched here.
void SaveAndLoad::buyYellowDuck() {
    PlayerPrefs::SetInt(YELLOW_DUCK, 1);
}

void SaveAndLoad::buyWhiteDuck() {
    PlayerPrefs::SetInt(WHITE_DUCK, 1);
}

void SaveAndLoad::buyGreenDuck() {
    PlayerPrefs::SetInt(GREEN_DUCK, 1);
}

bool SaveAndLoad::isBoughtYellowDuck() {
    return isSet(YELLOW_DUCK);
}

bool SaveAndLoad::isBoughtWhiteDuck() {
    return isSet(WHITE_DUCK);
}

bool SaveAndLoad::isBoughtGreenDuck() {
    return isSet(GREEN_DUCK);
}

void SaveAndLoad::setAmountOfHammers(int amount) {
    PlayerPrefs::SetInt(AMOUNT_OF_HAMMERS, amount);
}

int SaveAndLoad::getAmountOfHammers() {
    return PlayerPrefs::GetInt(AMOUNT_OF_HAMMERS, 0);
}

bool SaveAndLoad::GetIsNewPlayer() {
    return PlayerPrefs::GetInt(IS_NEW_PLAYER, 0) == 0;
}

// The argument is the raw entry, with the opposite sense to the getter: passing 1 makes
// GetIsNewPlayer() false, passing 0 makes it true again.
void SaveAndLoad::SetIsNewPlayer(int isNewPlayer) {
    PlayerPrefs::SetInt(IS_NEW_PLAYER, isNewPlayer);
}

void SaveAndLoad::setRateUsPopUpCounter(int counter) {
    PlayerPrefs::SetInt(RATE_US_POP_UP_COUNTER, counter);
}

int SaveAndLoad::getRateUsPopUpCounter() {
    // The fallback covers only a missing entry; a counter stored as 0 reads back as 0, not 4.
    return PlayerPrefs::GetInt(RATE_US_POP_UP_COUNTER, 4);
}

bool SaveAndLoad::GetIsUserSeenRateUsPopUp() {
    return PlayerPrefs::GetInt(IS_USER_SEEN_RATE_US, 0) == 0;
}

// Inverted like SetIsNewPlayer: after storing 1, the getter returns false.
void SaveAndLoad::SetIsUserSeenRateUsPopUp(int isUserSeenRateUsPopUp) {
    PlayerPrefs::SetInt(IS_USER_SEEN_RATE_US, isUserSeenRateUsPopUp);
}
