#pragma once

#include "engine/Signal.hpp"

// A change event of the energy engine and the daily-reward calendar: a Signal that starts out
// holding one no-op handler, so firing never meets an empty list.
template <class... Args>
class VimtideEvent : public Signal<Args...> {
  public:
    VimtideEvent() { reset(); }

    // Back to the single no-op handler (a fresh process).
    void reset() {
        this->clear();
        this->add([](Args...) {});
    }
};
