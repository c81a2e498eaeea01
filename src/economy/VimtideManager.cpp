#include "economy/VimtideManager.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "economy/VimtideBehaviour.hpp"
#include "economy/VimtideConfig.hpp"
#include "engine/RunReport.hpp"
#include "engine/RunScopedState.hpp"

void VimtideManager::Add(TimeValue type, int amount) {
    VimtideBehaviour::EnsureStarted(true);
    if (VimtideBehaviour* engine = VimtideBehaviour::Instance()) engine->Add(type, amount, false, -1);
}

bool VimtideManager::Use(TimeValue type, int amount) {
    VimtideBehaviour::EnsureStarted(true);
    VimtideBehaviour* engine = VimtideBehaviour::Instance();
    return engine != nullptr && engine->Use(type, amount);
}

int VimtideManager::GetAmount(TimeValue type) {
    VimtideBehaviour::EnsureStarted(true);
    const TimeBasedValue* value = VimtideConfig::Find(type);
    return value ? value->Amount : 0;
}

int VimtideManager::GetMaxAmount(TimeValue type) {
    VimtideBehaviour::EnsureStarted(true);
    const TimeBasedValue* value = VimtideConfig::Find(type);
    return value ? value->MaxAmount : 0;
}

int VimtideManager::GetEnergyRefreshSpeed(TimeValue type) {
    VimtideBehaviour::EnsureStarted(true);
    const TimeBasedValue* value = VimtideConfig::Find(type);
    return value ? value->TimeToReloadMin : 0;
}

void VimtideManager::IncreaseMaxEnergy(TimeValue type, int amount) {
    VimtideBehaviour::EnsureStarted(true);
    if (VimtideBehaviour* engine = VimtideBehaviour::Instance()) engine->addMaxEnergy(type, amount);
}

void VimtideManager::IncreaseEnergyRefreshSpeed(TimeValue type, int amount) {
    VimtideBehaviour::EnsureStarted(true);
    if (VimtideBehaviour* engine = VimtideBehaviour::Instance())
        engine->increaseEnergyRefreshSpeed(type, amount);
}

bool VimtideManager::IsReady() {
    return VimtideBehaviour::EnsureStarted(false);
}

float VimtideManager::ConvertToSliderValue(TimeSpan timeLeft, const TimeBasedValue& value) {
    const int64_t period = value.PeriodSeconds();
    // A zero period would make the integer division below undefined.
    if (period == 0) return 0.0f;
    // Multiplying before dividing keeps the two digits: 600 s left of 601 s gives 60000 / 601 =
    // 99, so 0.99. The result is not clamped, so an overdue unit comes out as zero or negative.
    const int64_t hundredths = timeLeft.count() * 100 / period;  // integer division, toward zero
    return static_cast<float>(hundredths) / 100.0f;
}

void VimtideManager::registerReport() {
    RunReport::addContributor("energy", [](nlohmann::json& report) {
        // Reporting must not build the table (and so stamp a first start) by itself.
        if (!VimtideConfig::IsBuilt()) return;
        const TimeBasedValue* value = VimtideConfig::Find(TimeValue::energy);
        if (!value) return;
        // With a period of 601 s, a unit last added at 1000 and the clock at 1200, 401 s are left.
        // An overdue unit gives a negative number, which is reported as 0.
        const int64_t left = value->PeriodSeconds() + value->LastTimeAdded - VimtideBehaviour::CurrentTimeSec;
        report["energy"] = {{"amount", value->Amount},
                            {"capacity", value->MaxAmount},
                            {"secondsToNext", value->IsFull() ? int64_t{0} : std::max<int64_t>(left, 0)}};
    });
}

// Resetting also restarts the handler ids, so an id must not be kept for use in a later run.
const bool VimtideManager::forgottenWithTheRun_ = RunScopedState::forgetAtRunEnd([] {
    OnAmountChanged.reset();
    OnTimeLeftChanged.reset();
    onMaxAmountChanged.reset();
    onEnergyRefreshSpeedChanged.reset();
});
