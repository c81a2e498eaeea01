#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "economy/TimeValue.hpp"

// A span of whole seconds; negative when a unit is overdue.
using TimeSpan = std::chrono::seconds;

// One time-based value of the energy engine (the game has one: energy) and its persistence. The
// same object is held by the configuration table and by the value's state machine for the whole
// life of the process.
//
// Stored through the encrypting preference layer:
//   "Amount_<type>"         Amount, decimal text: read here, written whenever it changes (and
//                           again at pause and shutdown)
//   "LastTimeAdded_<type>"  LastTimeAdded, decimal Unix seconds: written at every change
class TimeBasedValue {
  public:
    TimeBasedValue(TimeValue type, int32_t timeToReloadMin, int32_t timeToReloadSec, int32_t maxAmount);

    TimeValue Type;
    int64_t LastTimeAdded = 0;  // the moment from which the next unit is counted
    int32_t TimeToReloadMin;    // minutes part of the refresh period
    int32_t TimeToReloadSec;    // seconds part of the refresh period
    int32_t MaxAmount;          // capacity
    int32_t Amount = 0;         // units held now; never below 0

    // The refresh period P in seconds.
    int64_t PeriodSeconds() const { return int64_t{TimeToReloadMin} * 60 + TimeToReloadSec; }

    // Amount := min(Amount + amount, MaxAmount); fires OnAmountChanged; stores a changed amount.
    void Add(int amount);
    // Subtracts when the result stays at or above 0 (fires OnAmountChanged, stores the amount);
    // else refuses.
    bool Use(int amount);
    // MaxAmount := amount (replaced, not added); fires onMaxAmountChanged.
    void AddMaxEnergy(int amount);
    // TimeToReloadMin := amount (replaced); fires onEnergyRefreshSpeedChanged.
    void increaseEnergyRefreshSpeed(int amount);
    bool IsFull() const { return MaxAmount <= Amount; }

    // Seconds until the next unit falls due, counted from `fromTime` (-1: the engine clock).
    // May re-announce the amount (TempBugFix).
    TimeSpan GetTimeLeft(int64_t fromTime);
    TimeSpan GetTimeToNextAdd(int64_t fromTime) { return GetTimeLeft(fromTime); }

    // LastTimeAdded := time (-1: the engine clock), stored at once.
    void SetTimeLastAddedHandle(int64_t time);
    // The stored last-added moment; a missing entry is first stamped with the engine clock.
    int64_t GetTimeFromLastAdded();
    // The stored amount (missing or not a number: 0).
    int LoadAmount();
    // Writes the amount now; the keys are "Amount_<type>" and "LastTimeAdded_<type>".
    void SaveAmount();
    std::string GetAmountKey() const;
    std::string GetLastTimeAddedKey() const;

    // The re-announce: when more than ten minutes are left, listeners hear the capacity and then
    // every lower amount down to the true one; the amount ends where it was.
    void TempBugFix(int64_t seconds);

  private:
    void StoreAmountIfChanged();

    int32_t storedAmount_ = 0;  // what the store holds
    bool reannouncing_ = false;
};
