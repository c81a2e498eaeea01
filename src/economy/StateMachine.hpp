#pragma once

#include <functional>
#include <map>
#include <optional>

#include "engine/Component.hpp"
#include "engine/Time.hpp"

// A small state machine stepped every frame, parameterised by its state enumeration. Each state
// may have an enter, a tick and an exit operation (named after the state: Init_Enter,
// Adding_Tick, Full_Exit, ...); the derived class declares them with defineState.
//
// Setting the state that is already current does nothing. Otherwise the previous state is
// remembered, the old state's exit runs, the time in state restarts at 0 and the new state's
// enter runs. Every frame the current state's tick runs. An operation may set the state again;
// the machine does nothing after an enter, so a nested change is complete when it returns.
template <class TState>
class StateMachine : public Component {
  public:
    struct StateOperations {
        std::function<void()> enter;
        std::function<void()> tick;
        std::function<void()> exit;
    };

    // None until the first SetState.
    std::optional<TState> currentState() const { return current_; }
    std::optional<TState> previousState() const { return previous_; }
    float timeInState() const { return timeInState_; }

    void SetState(TState next) {
        if (current_ == next) return;
        previous_ = current_;
        if (current_)
            if (const StateOperations* old = operationsOf(*current_); old && old->exit) old->exit();
        current_ = next;
        timeInState_ = 0.0f;
        if (const StateOperations* now = operationsOf(next); now && now->enter) now->enter();
    }

  protected:
    // Null for an operation the state does not have.
    void defineState(TState state, std::function<void()> enter, std::function<void()> tick,
                     std::function<void()> exit) {
        operations_[state] = StateOperations{std::move(enter), std::move(tick), std::move(exit)};
    }

    void update() override {
        if (!current_) return;
        timeInState_ += Time::deltaTime();
        if (const StateOperations* now = operationsOf(*current_); now && now->tick) now->tick();
    }

  private:
    const StateOperations* operationsOf(TState state) const {
        auto found = operations_.find(state);
        return found == operations_.end() ? nullptr : &found->second;
    }

    std::map<TState, StateOperations> operations_;
    std::optional<TState> current_;
    std::optional<TState> previous_;
    float timeInState_ = 0.0f;
};
