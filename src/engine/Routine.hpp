#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/CoroutineSupport.hpp"

// What a timed routine waits for. The awaitables below are what a routine `co_await`s.
struct WaitForSeconds {
    float seconds;
};  // scaled game time: stops while the time scale is 0
struct WaitForSecondsRealtime {
    float seconds;
};                            // real time: goes on while paused
struct NextFrame {};          // resume in the next frame's routine phase
struct WaitForEndOfFrame {};  // resume after this frame was drawn
struct WaitUntil {
    std::function<bool()> condition;
};

// A timed routine: a C++20 coroutine started by a component (Component::startRoutine), resumed
// by the frame loop when what it waits for has come, and destroyed with its component.
//
//     Routine blink() { while (true) { toggle(); co_await WaitForSeconds{0.5f}; } }
class Routine {
  public:
    enum class WaitKind { None, ScaledTime, RealTime, Frame, EndOfFrame, Condition };

    struct promise_type {
        WaitKind kind = WaitKind::None;
        double resumeAt = 0.0;  // game time or real time, by kind
        int64_t resumeFrame = 0;
        std::function<bool()> condition;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitForEndOfFrame);
        std::suspend_always await_transform(WaitUntil w);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { destroy(); }

    bool done() const { return !handle_ || handle_.done(); }
    WaitKind waitKind() const { return handle_ ? handle_.promise().kind : WaitKind::None; }
    // True when what the routine waits for has come (end-of-frame waits are resumed separately).
    bool isDue(double gameTime, double realTime, int64_t frame) const;
    // Runs the routine up to its next wait or its end; rethrows what the routine threw.
    void resume();

  private:
    void destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Handle of a started routine, for stopping that one routine.
using RoutineId = uint64_t;
