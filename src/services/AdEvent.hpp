#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// A notice of the ad network (ad loaded, failed, reward earned, closed): handlers are added and
// removed by the id add() returns, and run in the order they were added. A handler may add or
// remove handlers while the notice runs; the change applies from the next one.
template <class... Args>
class AdEvent {
  public:
    using Handler = std::function<void(Args...)>;
    using HandlerId = uint64_t;

    HandlerId add(Handler handler) {
        handlers_.push_back({++lastId_, std::move(handler)});
        return lastId_;
    }
    void remove(HandlerId id) {
        std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
    }
    void clear() { handlers_.clear(); }
    size_t handlerCount() const { return handlers_.size(); }

    void fire(Args... args) const {
        const std::vector<Entry> snapshot = handlers_;
        for (const Entry& e : snapshot) e.handler(args...);
    }

  private:
    struct Entry {
        HandlerId id;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    HandlerId lastId_ = 0;
};
