#include "economy/VimtideValueBehaviour.hpp"

#include "economy/TimeServer.hpp"
#include "economy/VimtideBehaviour.hpp"

VimtideValueBehaviour::VimtideValueBehaviour() {
    defineState(
        State::Init, [this] { Init_Enter(); }, nullptr, nullptr);
    defineState(
        State::Adding, nullptr, [this] { Adding_Tick(); }, nullptr);
    defineState(State::Full, nullptr, nullptr, [this] { Full_Exit(); });
}

void VimtideValueBehaviour::CustomInit(std::shared_ptr<::TimeBasedValue> value) {
    TimeServHandler = std::make_unique<TimeServerHandler>(*this, value);
    TimeBasedValue = std::move(value);
    // Entering Init comes last because Init_Enter uses both members set above.
    SetState(State::Init);
}

void VimtideValueBehaviour::Add(int amount, bool setTime, int64_t customTime) {
    TimeBasedValue->Add(amount);
    if (setTime) TimeBasedValue->SetTimeLastAddedHandle(customTime);
    if (TimeBasedValue->MaxAmount <= TimeBasedValue->Amount) SetState(State::Full);
}

bool VimtideValueBehaviour::Use(int amount) {
    // The switch comes before the use, so leaving Full restarts the count even when the use then
    // fails. If the meter is still at capacity, the next tick returns it to Full.
    SetState(State::Adding);
    return TimeBasedValue->Use(amount);
}

void VimtideValueBehaviour::addMaxEnergy(int amount) {
    // A full meter that gains room refills toward its new capacity, its next unit a whole period
    // from now (leaving Full counts from now); it would otherwise stay Full below its capacity.
    if (currentState() == State::Full && TimeBasedValue->Amount < amount) SetState(State::Adding);
    TimeBasedValue->AddMaxEnergy(amount);
}

void VimtideValueBehaviour::increaseEnergyRefreshSpeed(int amount) {
    TimeBasedValue->increaseEnergyRefreshSpeed(amount);
}

void VimtideValueBehaviour::Init_Enter() {
    const int64_t lastClosed = VimtideBehaviour::TimeServ
                                   ? VimtideBehaviour::TimeServ->GetLastClosedTimeHandle()
                                   : VimtideBehaviour::CurrentTimeSec;
    // A close moment now or later than the clock (clock set back, or a start in the same second
    // as the close) counts from reference 0, which grants the same units.
    TimeServHandler->CheckAmountAdded(lastClosed >= VimtideBehaviour::CurrentTimeSec ? 0 : -1);
    // Must follow the catch-up, which can fill the meter: at capacity 30, an amount of 12 goes to
    // Adding and 30 to Full.
    SetState(TimeBasedValue->Amount < TimeBasedValue->MaxAmount ? State::Adding : State::Full);
}

void VimtideValueBehaviour::Adding_Tick() {
    if (TimeBasedValue->Amount < TimeBasedValue->MaxAmount)
        TimeServHandler->OnFrame(Time::unscaledDeltaTime());
    else
        SetState(State::Full);
}

void VimtideValueBehaviour::Full_Exit() {
    // -1 stands for the engine clock. Without this, time spent at capacity would count towards the
    // next unit.
    TimeBasedValue->SetTimeLastAddedHandle(-1);
}
