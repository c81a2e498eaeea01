#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// The one event type of the game: what happened to an object (a button clicked, an ad loaded, the
// energy changed), told to whoever connected a handler. Handlers run at once, in the caller's
// frame, in the order they were added; each has an id to remove it by. A handler may add or
// remove handlers while the signal fires; the change applies from the next firing on.
//
// The game's own event names are thin fronts over it: UiEvent (the UI's onClick, onValueChanged,
// with their Unity-style listener names), AdEvent (the ad network's notices) and VimtideEvent (the
// energy engine's and the daily calendar's, which start with a no-op handler).
template <class... Args>
class Signal {
  public:
    using Handler = std::function<void(Args...)>;
    using HandlerId = uint64_t;

    // Connects a handler; the id removes it (an unknown id removes nothing).
    HandlerId add(Handler handler) {
        handlers_.push_back({++lastId_, std::move(handler)});
        return lastId_;
    }
    void remove(HandlerId id) {
        std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
    }
    void clear() { handlers_.clear(); }
    size_t handlerCount() const { return handlers_.size(); }

    // Runs the handlers as they stood when the firing began.
    void fire(Args... args) const {
        const std::vector<Entry> snapshot = handlers_;
        for (const Entry& e : snapshot)
            if (e.handler) e.handler(args...);
    }

  private:
    struct Entry {
        HandlerId id;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    HandlerId lastId_ = 0;
};
