#pragma once

#include <cstdint>
#include <memory>

#include "economy/StateMachine.hpp"
#include "economy/TimeBasedValue.hpp"
#include "economy/TimeServerHandler.hpp"
#include "economy/VimtideState.hpp"

// One value of the energy engine on its own child object of the engine object: a three-state
// machine stepped every frame.
//   Init    catch-up at start (Init_Enter), then Adding or Full
//   Adding  regenerating: the handler checks once a second (Adding_Tick)
//   Full    nothing ticks; leaving it (any Use) restarts the count from now (Full_Exit)
class VimtideValueBehaviour : public StateMachine<State> {
  public:
    VimtideValueBehaviour();

    std::unique_ptr<TimeServerHandler> TimeServHandler;
    std::shared_ptr<::TimeBasedValue> TimeBasedValue;

    // Takes the value, creates its handler and enters Init (which catches up at once).
    void CustomInit(std::shared_ptr<::TimeBasedValue> value);

    // Adds `amount` (clamped at capacity); with `setTime`, LastTimeAdded := customTime (-1: the
    // engine clock). Full when the meter is now at capacity.
    void Add(int amount, bool setTime, int64_t customTime);
    // Switches to Adding (from Full: Full_Exit), then uses `amount` when there is enough.
    bool Use(int amount);
    void addMaxEnergy(int amount);
    void increaseEnergyRefreshSpeed(int amount);

    void Init_Enter();
    void Adding_Tick();
    void Full_Exit();
};
