#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// A change event whose handlers can be removed one by one: the energy engine's events and the
// daily-reward calendar's. Handlers run at once, in the caller's frame, in the order
// they were added. Each event starts out holding one no-op handler, so firing never meets an
// empty list. A handler may add or remove handlers while the event fires; the change applies
// from the next firing on.
template <class... Args>
class VimtideEvent {
  public:
    using Handler = std::function<void(Args...)>;
    using HandlerId = uint64_t;

    VimtideEvent() { reset(); }

    HandlerId add(Handler handler) {
        handlers_.push_back({nextId_, std::move(handler)});
        return nextId_++;
    }
    void remove(HandlerId id) {
        std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
    }
    void fire(Args... args) const {
        const std::vector<Entry> snapshot = handlers_;
        for (const Entry& e : snapshot) e.handler(args...);
    }
    size_t handlerCount() const { return handlers_.size(); }
    // Back to the single no-op handler (a fresh process).
    void reset() {
        handlers_.clear();
        nextId_ = 0;
        add([](Args...) {});
    }

  private:
    struct Entry {
        HandlerId id;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    HandlerId nextId_ = 0;
};
