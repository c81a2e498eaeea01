#include "economy/TimeBasedValue.hpp"

#include <algorithm>
#include <iostream>

#include "economy/VimtideBehaviour.hpp"
#include "economy/VimtideConfig.hpp"
#include "economy/VimtideManager.hpp"
#include "economy/VimtideText.hpp"
#include "platform/EncryptedPrefs.hpp"

namespace {
constexpr int64_t kReannounceAboveSeconds = 10 * 60;
}

TimeBasedValue::TimeBasedValue(TimeValue type, int32_t timeToReloadMin, int32_t timeToReloadSec,
                               int32_t maxAmount)
    : Type(type), TimeToReloadMin(timeToReloadMin), TimeToReloadSec(timeToReloadSec), MaxAmount(maxAmount) {
    EncryptedPrefs::Init(VimtideConfig::Password(), VimtideConfig::PasswordSalt());
    LastTimeAdded = GetTimeFromLastAdded();
    // A stored amount above the capacity (the store cleared while the app ran, then the old
    // amount saved) would never let the re-announce loop end; hold the meter within its bounds.
    Amount = std::clamp(LoadAmount(), 0, std::max(MaxAmount, 0));
    storedAmount_ = Amount;
}

void TimeBasedValue::Add(int amount) {
    Amount = static_cast<int32_t>(std::min<int64_t>(int64_t{Amount} + amount, MaxAmount));
    VimtideManager::OnAmountChanged.fire(Amount, *this);
    StoreAmountIfChanged();
}

bool TimeBasedValue::Use(int amount) {
    if (int64_t{Amount} - amount < 0) return false;
    Amount -= amount;
    VimtideManager::OnAmountChanged.fire(Amount, *this);
    StoreAmountIfChanged();
    return true;
}

void TimeBasedValue::StoreAmountIfChanged() {
    // Stored at once, so that a crash cannot hand back spent energy; not in the middle of a
    // re-announce, which ends where it began.
    if (!reannouncing_ && Amount != storedAmount_) SaveAmount();
}

void TimeBasedValue::AddMaxEnergy(int amount) {
    MaxAmount = amount;
    VimtideManager::onMaxAmountChanged.fire(amount, *this);
}

void TimeBasedValue::increaseEnergyRefreshSpeed(int amount) {
    TimeToReloadMin = amount;
    VimtideManager::onEnergyRefreshSpeedChanged.fire(amount, *this);
}

TimeSpan TimeBasedValue::GetTimeLeft(int64_t fromTime) {
    if (fromTime == -1) fromTime = VimtideBehaviour::CurrentTimeSec;
    // Counted in 64 bits: a 32-bit count would wrap for reference 0 from 2038 on.
    const int64_t seconds = PeriodSeconds() + (LastTimeAdded - fromTime);
    TempBugFix(seconds);
    return TimeSpan(seconds);
}

void TimeBasedValue::TempBugFix(int64_t seconds) {
    if (seconds <= kReannounceAboveSeconds) return;
    const int32_t remembered = Amount;
    reannouncing_ = true;
    Add(100);
    // "Greater than" rather than "differs": with the meter held within capacity the two are the
    // same, and a capacity lowered under the amount cannot make the loop run away.
    while (Amount > remembered && Use(1)) {
    }
    reannouncing_ = false;
    StoreAmountIfChanged();
}

void TimeBasedValue::SetTimeLastAddedHandle(int64_t time) {
    if (time == -1) time = VimtideBehaviour::CurrentTimeSec;
    LastTimeAdded = time;
    EncryptedPrefs::SetString(GetLastTimeAddedKey(), VimtideText::FromMoment(time));
}

int64_t TimeBasedValue::GetTimeFromLastAdded() {
    const std::string key = GetLastTimeAddedKey();
    if (!EncryptedPrefs::HasKey(key)) SetTimeLastAddedHandle(-1);
    if (std::optional<int64_t> stored = VimtideText::ParseMoment(EncryptedPrefs::GetString(key)))
        return *stored;
    // Only an entry written by something else can get here; count from now, as for a new one.
    std::cerr << "Vimtide: the stored last-added moment of " << ToString(Type)
              << " is not a number; restarting it\n";
    SetTimeLastAddedHandle(-1);
    return LastTimeAdded;
}

int TimeBasedValue::LoadAmount() {
    return VimtideText::ParseAmount(EncryptedPrefs::GetString(GetAmountKey())).value_or(0);
}

void TimeBasedValue::SaveAmount() {
    EncryptedPrefs::SetString(GetAmountKey(), VimtideText::FromAmount(Amount));
    storedAmount_ = Amount;
}

std::string TimeBasedValue::GetAmountKey() const {
    return std::string(VimtideConfig::AmountPrefixKey) + std::string(ToString(Type));
}

std::string TimeBasedValue::GetLastTimeAddedKey() const {
    return std::string(VimtideConfig::LastTimeAddedPrefixKey) + std::string(ToString(Type));
}
