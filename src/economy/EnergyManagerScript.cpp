#include "economy/EnergyManagerScript.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "economy/VimtideBehaviour.hpp"
#include "economy/VimtideConfig.hpp"
#include "economy/VimtideManager.hpp"
#include "engine/Scene.hpp"
#include "services/NotificationsManagerScript.hpp"
#include "ui/Text.hpp"

namespace {
Text* labelTagged(Scene& scene, const char* tag) {
    GameObject* object = scene.findWithTag(tag);
    return object ? object->getComponent<Text>() : nullptr;
}

// A time part with at least two digits, its sign in front ("-05").
std::string twoDigits(long long part) {
    char text[24];
    std::snprintf(text, sizeof text, "%s%02lld", part < 0 ? "-" : "", std::llabs(part));
    return text;
}
}  // namespace

std::string EnergyManagerScript::counterText(int amount, int capacity) {
    return std::to_string(amount) + "/" + std::to_string(capacity);
}

std::string EnergyManagerScript::timeLeftText(TimeSpan timeLeft) {
    const long long seconds = timeLeft.count();
    return twoDigits(seconds / 60 % 60) + ":" + twoDigits(seconds % 60);
}

std::string EnergyManagerScript::readoutTextNow() {
    const TimeBasedValue* value = VimtideConfig::IsBuilt() ? VimtideConfig::Find(TimeValue::energy) : nullptr;
    if (!value || value->IsFull()) return "Full";
    const int64_t left = value->PeriodSeconds() + value->LastTimeAdded - VimtideBehaviour::CurrentTimeSec;
    return timeLeftText(TimeSpan(std::max<int64_t>(left, 0)));
}

void EnergyManagerScript::onEnable() {
    if (listening_) return;
    Ref<EnergyManagerScript> self(this);
    amountHandler_ = VimtideManager::OnAmountChanged.add([self](int amount, TimeBasedValue& value) {
        if (self) self->OnAmountChanged(amount, value);
    });
    timeLeftHandler_ = VimtideManager::OnTimeLeftChanged.add([self](TimeSpan left, TimeBasedValue& value) {
        if (self) self->OnTimeLeftChanged(left, value);
    });
    maxAmountHandler_ = VimtideManager::onMaxAmountChanged.add([self](int amount, TimeBasedValue& value) {
        if (self) self->onMaxAmountChanged(amount, value);
    });
    refreshSpeedHandler_ =
        VimtideManager::onEnergyRefreshSpeedChanged.add([self](int amount, TimeBasedValue& value) {
            if (self) self->OnEnergyRefreshSpeedChanged(amount, value);
        });
    listening_ = true;
}

void EnergyManagerScript::onDisable() {
    if (!listening_) return;
    VimtideManager::OnAmountChanged.remove(amountHandler_);
    VimtideManager::OnTimeLeftChanged.remove(timeLeftHandler_);
    VimtideManager::onMaxAmountChanged.remove(maxAmountHandler_);
    VimtideManager::onEnergyRefreshSpeedChanged.remove(refreshSpeedHandler_);
    listening_ = false;
}

void EnergyManagerScript::start() {
    CurrentEnergyAmountText = labelTagged(scene(), kCounterTag);
    EnergyTimeLeftText = labelTagged(scene(), kTimeLeftTag);
    // The values come a few frames later (their key is still being derived): nothing shows until
    // their OnAmountChanged, which also arms the notification.
    if (!VimtideManager::IsReady()) {
        for (Text* label : {CurrentEnergyAmountText.get(), EnergyTimeLeftText.get()})
            if (label) label->text.clear();
        return;
    }
    const int amount = VimtideManager::GetAmount(TimeValue::energy);
    showCounter(amount, VimtideManager::GetMaxAmount(TimeValue::energy));
    // The readout's first text, fresh: the scene was built before this start's changes (the
    // first-run set-up fills the meter).
    if (Text* label = EnergyTimeLeftText.get()) label->text = readoutTextNow();
    // The scheduler was cleared when the game started; a meter that is not full must arm the
    // notification again even if nothing changes the amount in this run.
    keepNotificationInStep(amount);
}

void EnergyManagerScript::AddEnergyButtonClicked() {
    VimtideManager::Add(TimeValue::energy, 1);
}

void EnergyManagerScript::UseEnergyButtonClicked() {
    VimtideManager::Use(TimeValue::energy, 1);
}

void EnergyManagerScript::keepNotificationInStep(int amount) {
    NotificationsManagerScript* notifications = scene().findObjectOfType<NotificationsManagerScript>();
    if (!notifications) return;
    const int capacity = VimtideManager::GetMaxAmount(TimeValue::energy);
    if (amount == capacity) {
        notifications->cancelScheduleEnergyFullNotifications();
        return;
    }
    const int missing = capacity - VimtideManager::GetAmount(TimeValue::energy);
    notifications->ScheduleEnergyFullNotifications(
        static_cast<double>(VimtideManager::GetEnergyRefreshSpeed(TimeValue::energy) * missing));
}

void EnergyManagerScript::showCounter(int amount, int capacity) {
    // An amount event can arrive before this component's start (the main menu's first-run set-up
    // fills the meter in its own start): the labels are not found yet, and start shows the count.
    if (Text* label = CurrentEnergyAmountText.get()) label->text = counterText(amount, capacity);
}

void EnergyManagerScript::OnAmountChanged(int amount, TimeBasedValue& value) {
    keepNotificationInStep(amount);
    if (value.Type != TimeValue::energy) return;
    showCounter(amount, value.MaxAmount);
    // No time-left event comes while the meter is full; its last time would stay up.
    if (Text* label = EnergyTimeLeftText.get(); label && amount >= value.MaxAmount)
        label->text = readoutTextNow();
}

void EnergyManagerScript::OnTimeLeftChanged(TimeSpan timeLeft, TimeBasedValue& value) {
    if (value.Type != TimeValue::energy) return;
    if (Text* label = EnergyTimeLeftText.get()) label->text = timeLeftText(timeLeft);
}

void EnergyManagerScript::onMaxAmountChanged(int amount, TimeBasedValue& value) {
    if (value.Type != TimeValue::energy) return;
    showCounter(value.Amount, amount);
    // "Full" no longer holds below a raised capacity, nor a time left above a lowered one.
    if (Text* label = EnergyTimeLeftText.get()) label->text = readoutTextNow();
    keepNotificationInStep(value.Amount);
}

void EnergyManagerScript::OnEnergyRefreshSpeedChanged(int, TimeBasedValue&) {}
