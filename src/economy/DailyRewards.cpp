/*
 * Decides which day of a reward table can be claimed, by comparing the stored time of the last
 * claim with a clock the calendar ticks itself. Starting, returning from a pause and a jump of the
 * device clock all end in CheckRewards, which rebuilds the claimable day from the preference
 * store. ClaimPrize pays that day out, writes the new claim and checks again, which closes the
 * day. The test offset is added to the clock wherever a claim is timed or stored.
 */
#include "economy/DailyRewards.hpp"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <nlohmann/json.hpp>

#include "economy/CoinAccount.hpp"
#include "economy/DailyRewardTable.hpp"
#include "economy/VimtideManager.hpp"
#include "engine/RunReport.hpp"
#include "platform/PlayerPrefs.hpp"
#include "platform/SaveAndLoad.hpp"
#include "shell/SoundCue.hpp"

using namespace std::chrono;

DailyRewards& DailyRewards::addTo(Scene& scene) {
    std::string error;
    std::optional<std::vector<Reward>> table = DailyRewardTable::load(DailyRewardTable::defaultFile(), error);
    if (!table) std::cerr << "ferrowin: daily rewards are off: " << error << "\n";
    return addTo(scene, table ? std::move(*table) : std::vector<Reward>{});
}

DailyRewards& DailyRewards::addTo(Scene& scene, std::vector<Reward> table) {
    registerReport();
    scene.beginConstruction();
    DailyRewards& calendar = scene.createObject(kObjectName).addComponent<DailyRewards>();
    // The rows go in before construction ends, since the check made from start() needs them.
    calendar.rewards = std::move(table);
    scene.endConstruction();
    return calendar;
}

void DailyRewards::registerReport() {
    RunReport::addContributor("dailyRewards", [](nlohmann::json& report) {
        if (!hasInstance()) return;
        const DailyRewards& calendar = *instance();
        if (!calendar.isInitialized) return;
        const long long due = duration_cast<seconds>(calendar.GetTimeDifference()).count();
        report["dailyRewards"] = {{"availableReward", calendar.availableReward},
                                  {"lastReward", calendar.lastReward},
                                  {"secondsToNext", calendar.availableReward > 0 ? 0 : std::max(due, 0LL)}};
    });
}

void DailyRewards::start() {
    if (!isRegistered()) return;
    InitializeTimer();
}

void DailyRewards::update() {
    // Ticked by the calendar itself, which lives across scenes, so that its clock is right when
    // the menu comes back after a level.
    TickTime();
    // After a stall of five minutes that the ticks missed, the clocks differ by 300 seconds, more
    // than the 60 allowed, and the device's time is taken again.
    if (isInitialized && std::chrono::abs(fromDeviceClock() - now) > kClockJump) refresh();
}

void DailyRewards::onApplicationPause(bool paused) {
    if (!isRegistered() || !isInitialized) return;
    if (paused)
        CheckRewards();
    else
        refresh();
}

void DailyRewards::refresh() {
    RefreshTime();
    CheckRewards();
    // Fired last, so listeners read the new clock and the newly worked out day.
    onRefreshed.fire();
}

// The clock and the test offset must both be set before CheckRewards, which adds them together;
// the event follows so that its listeners find the result ready.
void DailyRewards::InitializeTimer() {
    InitializeDate();
    LoadDebugTime();
    CheckRewards();
    onInitialize.fire(false, "");
}

void DailyRewards::LoadDebugTime() {
    const int stored = PlayerPrefs::GetInt(GetDebugTimeKey(), 0);
    if (std::abs(stored) > kMaxDebugHours) {
        std::clog << "daily rewards: the stored test offset of " << stored << " hours is ignored\n";
        debugTime = microseconds{0};
        return;
    }
    debugTime = hours{stored};
}

void DailyRewards::CheckRewards() {
    const std::string lastClaim = PlayerPrefs::GetString(GetLastRewardTimeKey(), "");
    lastReward = PlayerPrefs::GetInt(GetLastRewardKey(), 0);
    const int rows = static_cast<int>(rewards.size());
    // Without rows nothing is offered, whatever the store holds.
    if (rows == 0) {
        availableReward = 0;
        return;
    }
    // No claim stored yet: day 1 is open at once, with no waiting time.
    if (lastClaim.empty()) {
        availableReward = 1;
        return;
    }
    std::optional<DateTime> parsed = RoundTripTime::parse(lastClaim);
    // A damaged entry (or a day outside the table) starts the calendar again rather than stopping
    // it for good.
    if (!parsed || lastReward < 0 || lastReward > rows) {
        std::clog << "daily rewards: the stored last claim (day " << lastReward << ", \""
                  << lastClaim.substr(0, 40) << "\") cannot be used; the calendar starts again\n";
        availableReward = 1;
        lastReward = 0;
        return;
    }
    lastRewardTime = *parsed;
    const double elapsedHours =
        duration<double, std::ratio<3600>>((now + debugTime) - lastRewardTime).count();
    std::clog << " Last claim was " << static_cast<long long>(elapsedHours) << " hours ago.\n";
    // Time counts with its sign: a clock set back to before the last claim makes nothing due
    // (counted without it, setting the clock back a day would hand out the next reward).
    const double wholeDays = std::floor(elapsedHours / 24.0);
    // Whole days since the last claim decide: 23 hours give 0 and nothing is due, 25 hours give 1
    // and the next day opens, 48 hours give 2 and the calendar restarts. A clock 5 hours behind
    // the claim gives -1, so nothing is due.
    if (wholeDays < 1.0) {
        availableReward = 0;
    } else if (wholeDays < 2.0) {
        // With 7 rows, a last claim of day 3 offers day 4, and one of day 7 wraps round to day 1.
        if (lastReward >= rows) {
            availableReward = 1;
            lastReward = 0;
        } else {
            availableReward = lastReward + 1;
            std::clog << " Player can claim prize " << availableReward << "\n";
        }
    } else {
        availableReward = 1;
        lastReward = 0;
        std::clog << " Prize reset \n";
    }
}

microseconds DailyRewards::GetTimeDifference() const {
    // A claim made 10 hours ago leaves 14 hours, one made 30 hours ago gives -6. A positive test
    // offset shortens the wait by its length.
    return duration_cast<microseconds>((lastRewardTime - now) - debugTime + hours{24});
}

const Reward* DailyRewards::GetReward(int day) const {
    if (day < 1 || day > static_cast<int>(rewards.size())) return nullptr;
    return &rewards[static_cast<size_t>(day - 1)];
}

void DailyRewards::ClaimPrize() {
    if (const Reward* row = availableReward >= 1 ? GetReward(availableReward) : nullptr) {
        SoundCue::play("ClaimReward");
        // Kept in a local so that the day announced and the day stored agree even if a listener
        // makes the calendar check again.
        const int day = availableReward;
        onClaimPrize.fire(day);
        std::clog << " Reward [" << row->unit << "] Claimed!\n";
        credit(*row);
        PlayerPrefs::SetInt(GetLastRewardKey(), day);
        // Stored with the test offset included, as CheckRewards adds it to the current time too;
        // the elapsed time therefore starts at about zero.
        PlayerPrefs::SetString(GetLastRewardTimeKey(), RoundTripTime::format(now + debugTime));
        PlayerPrefs::SetInt(GetDebugTimeKey(), static_cast<int>(duration_cast<hours>(debugTime).count()));
    } else {
        std::clog << "Error! The player is trying to claim the same reward twice.\n";
    }
    // Reads back the claim just stored, which sets availableReward to 0 and so refuses a second
    // claim until the next day falls due.
    CheckRewards();
}

void DailyRewards::credit(const Reward& row) {
    // A unit matching none of these names credits nothing, yet ClaimPrize still records the day as
    // claimed.
    if (row.unit == "Coins")
        CoinAccount::of(scene()).AddCoins(row.reward);
    else if (row.unit == "Energy")
        VimtideManager::Add(TimeValue::energy, row.reward);
    else if (row.unit == "Hammer")
        SaveAndLoad::setAmountOfHammers(SaveAndLoad::getAmountOfHammers() + 1);
}

// Clears only the stored entries; availableReward and lastReward keep their values until
// CheckRewards runs, and debugTime until LoadDebugTime does.
void DailyRewards::Reset() {
    PlayerPrefs::DeleteKey(GetLastRewardKey());
    PlayerPrefs::DeleteKey(GetLastRewardTimeKey());
    PlayerPrefs::DeleteKey(GetDebugTimeKey());
}
