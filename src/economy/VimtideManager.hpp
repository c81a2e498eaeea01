#pragma once

#include "economy/TimeBasedValue.hpp"
#include "economy/TimeValue.hpp"
#include "economy/VimtideEvent.hpp"

// Vimtide, the game's time-based energy: one unit per refresh period of real time, also while
// the app is closed, up to a capacity. This static facade is what the rest of the game calls:
//
//     if (VimtideManager::GetAmount(TimeValue::energy) > 0) VimtideManager::Use(TimeValue::energy, 1);
//
// The getters answer from the configuration table and work without the engine object; Add, Use
// and the upgrades act through the engine object (VimtideBehaviour::Instance()) and do nothing
// when there is none. See docs/energy.md.
class VimtideManager {
  public:
    VimtideManager() = delete;

    // (new amount, value): after every add, clamped or not, and every successful use.
    static inline VimtideEvent<int, TimeBasedValue&> OnAmountChanged;
    // (time left, value): once per regeneration check.
    static inline VimtideEvent<TimeSpan, TimeBasedValue&> OnTimeLeftChanged;
    // (new capacity, value): on IncreaseMaxEnergy.
    static inline VimtideEvent<int, TimeBasedValue&> onMaxAmountChanged;
    // (new minutes, value): on IncreaseEnergyRefreshSpeed.
    static inline VimtideEvent<int, TimeBasedValue&> onEnergyRefreshSpeedChanged;

    // Adds up to capacity without touching LastTimeAdded; Full when at capacity afterwards.
    static void Add(TimeValue type, int amount);
    // Switches to Adding, then uses `amount` when there is enough (true) or changes nothing else.
    static bool Use(TimeValue type, int amount);
    // Getters and operations need the stored values: an engine still waiting for their key
    // (VimtideBehaviour::EnsureStarted) starts first, waiting for the key if it must.
    static int GetAmount(TimeValue type);
    // The capacity; 0 for a type that is not configured.
    static int GetMaxAmount(TimeValue type);
    // The refresh period's minutes (its extra second is not included).
    static int GetEnergyRefreshSpeed(TimeValue type);
    // Replaces the capacity; the state is not changed.
    static void IncreaseMaxEnergy(TimeValue type, int amount);
    // Replaces the refresh minutes; the unit in progress falls due on the new period.
    static void IncreaseEnergyRefreshSpeed(TimeValue type, int amount);
    // Whether the values can be read without waiting (false while their key is still being
    // derived at start-up: a meter shows nothing and hears OnAmountChanged when they come).
    static bool IsReady();
    // The fraction of the period still to run, in steps of 0.01 (300 s of 601 s: 0.49).
    static float ConvertToSliderValue(TimeSpan timeLeft, const TimeBasedValue& value);

    // Adds the "energy" section to the run report: amount, capacity and seconds to the next unit
    // (0 when full). Absent while the energy engine has not been set up.
    static void registerReport();

  private:
    // The events' handlers belong to one run (they capture the run's objects).
    static const bool forgottenWithTheRun_;
};
