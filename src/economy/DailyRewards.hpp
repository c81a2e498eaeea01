#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "economy/DailyRewardsCore.hpp"
#include "economy/Reward.hpp"

// The daily-reward calendar: its table (day 1 first), the 24-hour rule, claiming and its three
// entries in the plain preference store:
//   "LastRewardTime"  the moment of the last claim, round-trip text ("O")
//   "LastReward"      the day claimed last, 1-based
//   "DebugTime"       whole hours of the test offset debugTime
// One reward can be claimed every 24 hours; a claim 24 to 48 hours after the last one offers the
// next day (day 1 again after the last row), a gap of 48 hours or more starts again at day 1. A
// clock set back before the last claim makes nothing due (the hours count with their sign).
//
// One per process, surviving scene loads; rewards are credited through the scene's coin balance,
// the energy engine and the save store's hammers.
class DailyRewards : public DailyRewardsCore<DailyRewards> {
  public:
    static constexpr const char* kObjectName = "DailyRewards";

    std::vector<Reward> rewards;
    DateTime lastRewardTime{};
    int availableReward = 0;         // the day that can be claimed now, or 0
    int lastReward = 0;              // the day claimed last, 0 after a reset
    bool keepOpen = true;            // open the window at initialisation even with nothing due
    VimtideEvent<int> onClaimPrize;  // the day claimed
    // Fired after the calendar took the device's time again (back from the background, or the
    // device clock moved by more than kClockJump from the calendar's) and checked what is due.
    VimtideEvent<> onRefreshed;
    std::chrono::microseconds debugTime{0};

    // One line for a scene builder: the calendar object "DailyRewards" with the game's table
    // (data/daily-rewards.json). A table that cannot be read is reported on stderr and leaves a
    // calendar with no days, which offers nothing.
    static DailyRewards& addTo(Scene& scene);
    static DailyRewards& addTo(Scene& scene, std::vector<Reward> table);
    // Adds the "dailyRewards" section to the run report (done by addTo): the day that can be
    // claimed (0 for none), the day claimed last and the whole seconds until the next one is due.
    static void registerReport();

    // Works out which day can be claimed now (availableReward) from the stored last claim.
    void CheckRewards();
    // Credits and stores the day that can be claimed; nothing when none can.
    void ClaimPrize();
    // The time until the next reward falls due; zero or less when it is due.
    std::chrono::microseconds GetTimeDifference() const;
    // The table's row for `day` (1-based); null outside the table.
    const Reward* GetReward(int day) const;
    // Forgets the stored claims and test offset (the calendar starts again at day 1).
    void Reset();
    // Takes the device's time, loads the test offset and checks what is due, then tells the window.
    void InitializeTimer();
    // A stored offset beyond the allowed hours is ignored (and said).
    void LoadDebugTime();

    static std::string GetLastRewardKey() { return "LastReward"; }
    static std::string GetLastRewardTimeKey() { return "LastRewardTime"; }
    static std::string GetDebugTimeKey() { return "DebugTime"; }

    // The largest test offset taken from storage, in hours (ten years either way).
    static constexpr int kMaxDebugHours = 24 * 366 * 10;
    // How far the device clock may be from the calendar's own (ticked by frames) before the
    // calendar takes the device's time again: a clock set by hand, or a long stall.
    static constexpr std::chrono::seconds kClockJump{60};

  protected:
    void start() override;
    void update() override;
    void onApplicationPause(bool paused) override;

  private:
    void credit(const Reward& row);
    void refresh();
};
