#pragma once

#include <string>

#include "economy/TimeBasedValue.hpp"
#include "economy/VimtideEvent.hpp"
#include "engine/Component.hpp"
#include "engine/Ref.hpp"

class Text;

// Puts the energy meter on screen: the counter ("29/30") and the time-left readout ("09:58"),
// kept up to date from the energy engine's events, and keeps the energy-full local notification
// in step with the meter (rescheduled at every amount change below capacity, cancelled when
// full). It sits on the object tagged "EnergyManager"; the labels are the objects tagged
// "currenteneregylabel" and "eneregytimeleftlabel".
class EnergyManagerScript : public Component {
  public:
    static constexpr const char* kTag = "EnergyManager";
    static constexpr const char* kCounterTag = "currenteneregylabel";
    static constexpr const char* kTimeLeftTag = "eneregytimeleftlabel";

    Ref<Text> CurrentEnergyAmountText;
    Ref<Text> EnergyTimeLeftText;

    void onEnable() override;
    void onDisable() override;
    void start() override;

    // One unit of energy (the out-of-energy pop-up's claim).
    void AddEnergyButtonClicked();
    // One unit spent; no caller in the game, a button may be bound to it.
    void UseEnergyButtonClicked();

    void OnAmountChanged(int amount, TimeBasedValue& value);
    void OnTimeLeftChanged(TimeSpan timeLeft, TimeBasedValue& value);
    void onMaxAmountChanged(int amount, TimeBasedValue& value);
    void OnEnergyRefreshSpeedChanged(int amount, TimeBasedValue& value);

    // "29/30".
    static std::string counterText(int amount, int capacity);
    // The minutes and seconds parts of the time left, two digits each ("02:03" for 1:02:03).
    static std::string timeLeftText(TimeSpan timeLeft);
    // What the readout shows before the first time-left event: the time to the next unit now, or
    // "Full". Read from the value without asking it (asking may re-announce the amount).
    static std::string readoutTextNow();

  private:
    // Schedules the energy-full notification for the units missing, or cancels it at capacity.
    void keepNotificationInStep(int amount);
    void showCounter(int amount, int capacity);

    using Handler = VimtideEvent<int, TimeBasedValue&>::HandlerId;
    Handler amountHandler_ = 0;
    Handler timeLeftHandler_ = 0;
    Handler maxAmountHandler_ = 0;
    Handler refreshSpeedHandler_ = 0;
    bool listening_ = false;
};
