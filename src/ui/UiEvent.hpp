#pragma once

#include "engine/Signal.hpp"

// The listener list of a UI event (a button's onClick, a slider's onValueChanged): a Signal with
// the UI's listener names.
template <class... Args>
class UiEvent : public Signal<Args...> {
  public:
    using Listener = typename Signal<Args...>::Handler;

    void addListener(Listener fn) { this->add(std::move(fn)); }
    void AddListener(Listener fn) { addListener(std::move(fn)); }
    void removeAllListeners() { this->clear(); }
    void RemoveAllListeners() { removeAllListeners(); }
    size_t listenerCount() const { return this->handlerCount(); }
    void invoke(Args... args) const { this->fire(args...); }
    void Invoke(Args... args) const { invoke(args...); }
};
