/*
 * Each co_await in a routine lands in an await_transform overload, which notes in the promise what
 * is waited for and suspends the routine. The frame loop then polls isDue with its clocks and
 * calls resume once the answer is true. Only the fields that belong to the current kind count; the
 * others may hold values from earlier waits.
 */
#include "engine/Routine.hpp"

#include "engine/Time.hpp"

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    kind = WaitKind::ScaledTime;
    resumeAt = Time::time() + w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    kind = WaitKind::RealTime;
    resumeAt = Time::realtimeSinceStartup() + w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    kind = WaitKind::Frame;
    resumeFrame = Time::frameCount() + 1;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForEndOfFrame) {
    kind = WaitKind::EndOfFrame;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    kind = WaitKind::Condition;
    condition = std::move(w.condition);
    return {};
}

bool Routine::isDue(double gameTime, double realTime, int64_t frame) const {
    if (done()) return false;
    const promise_type& p = handle_.promise();
    switch (p.kind) {
        case WaitKind::None:
            // A routine that has not run yet has this kind, since it suspends before its first
            // statement.
            return true;
        // A small tolerance keeps sums of 1/60 s frames from missing a whole-second wait by a hair.
        case WaitKind::ScaledTime:
            return gameTime + 1e-6 >= p.resumeAt;
        case WaitKind::RealTime:
            return realTime + 1e-6 >= p.resumeAt;
        case WaitKind::Frame:
            return frame >= p.resumeFrame;
        case WaitKind::EndOfFrame:
            return false;
        case WaitKind::Condition:
            return !p.condition || p.condition();
    }
    return false;
}

void Routine::resume() {
    if (done()) return;
    handle_.promise().kind = WaitKind::None;
    handle_.resume();
    // By now the coroutine has reached its end, so done() is true when the caller sees the
    // exception.
    if (auto err = handle_.promise().error) {
        handle_.promise().error = nullptr;
        std::rethrow_exception(err);
    }
}
