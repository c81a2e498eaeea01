#pragma once

#include <functional>
#include <utility>
#include <vector>

// The listener list of a UI event (a button's onClick, a slider's onValueChanged). Listeners
// run in the order they were added; a listener may add or remove listeners while it runs, which
// takes effect from the next invocation.
template <class... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;

    void addListener(Listener fn) { listeners.push_back(std::move(fn)); }
    void AddListener(Listener fn) { addListener(std::move(fn)); }
    void removeAllListeners() { listeners.clear(); }
    void RemoveAllListeners() { removeAllListeners(); }
    size_t listenerCount() const { return listeners.size(); }

    void invoke(Args... args) const {
        const std::vector<Listener> snapshot = listeners;
        for (const Listener& fn : snapshot)
            if (fn) fn(args...);
    }
    void Invoke(Args... args) const { invoke(args...); }

    std::vector<Listener> listeners;
};
