/*
 * Queues raw pointer, key, wheel and drag input between frames, and latch() turns the queue into
 * the state that the getters report for one frame. Pointer events stay queued in order, and
 * latch() may leave some for later frames so that each phase is seen. The static Input calls
 * forward to the current engine's InputState, so they throw std::logic_error when no engine is
 * running.
 */
#include "engine/Input.hpp"

#include <utility>

#include "engine/Engine.hpp"

void InputState::pointerDown(Vec2 screen) {
    events_.push_back({Kind::Down, screen});
}
void InputState::pointerMove(Vec2 screen) {
    events_.push_back({Kind::Move, screen});
}
void InputState::pointerUp(Vec2 screen) {
    events_.push_back({Kind::Up, screen});
}

void InputState::keyDown(const std::string& key) {
    // A repeated keyDown for a held key queues nothing. A queued press outlives keyUp, so a tap
    // between two latches still counts as pressed.
    if (keysHeld_.insert(key).second) keysDownQueued_.insert(key);
}

void InputState::keyUp(const std::string& key) {
    keysHeld_.erase(key);
}

void InputState::wheel(float notches) {
    wheelQueued_ += notches;
}

void InputState::middleDrag(Vec2 screenDelta) {
    middleDragQueued_ += screenDelta;
}

void InputState::latch() {
    pressedThisFrame_.swap(keysDownQueued_);
    keysDownQueued_.clear();
    wheel_ = std::exchange(wheelQueued_, 0.0f);
    middleDrag_ = std::exchange(middleDragQueued_, Vec2{});

    // The frame after an Ended touch has no touch at all.
    if (touching_ && (touch_.phase == TouchPhase::Ended || touch_.phase == TouchPhase::Canceled))
        touching_ = false;

    if (!held_) {
        // Hovering moves only update the pointer; a press begins a touch. One phase change per frame.
        while (!events_.empty() && events_.front().kind != Kind::Down) {
            rawPosition_ = events_.front().position;
            events_.pop_front();
        }
        if (events_.empty()) return;
        rawPosition_ = events_.front().position;
        events_.pop_front();
        held_ = true;
        touching_ = true;
        // Later events stay queued: down and up in one batch give Began now and Ended at the next
        // latch.
        touch_ = Touch{rawPosition_, {}, TouchPhase::Began, 0};
        return;
    }

    Vec2 position = touch_.position;
    bool ended = false;
    while (!events_.empty()) {
        Event e = events_.front();
        events_.pop_front();
        if (e.kind == Kind::Down) continue;
        position = e.position;
        if (e.kind == Kind::Up) {
            ended = true;
            break;
        }
    }
    rawPosition_ = position;
    // Taken before the position is overwritten, so it sums the frame's moves: x from 10 through 15
    // to 30 gives 20.
    touch_.deltaPosition = position - touch_.position;
    touch_.position = position;
    if (ended) {
        touch_.phase = TouchPhase::Ended;
        held_ = false;
    } else {
        touch_.phase =
            touch_.deltaPosition.lengthSquared() > 0.0f ? TouchPhase::Moved : TouchPhase::Stationary;
    }
}

int Input::touchCount() {
    return Engine::get().input().touchCount();
}

Touch Input::getTouch(int) {
    // With no touch this returns the last one, so check touchCount() first.
    return Engine::get().input().touch();
}

bool Input::getKeyDown(const std::string& key) {
    return Engine::get().input().keyPressedThisFrame(key);
}

bool Input::getKey(const std::string& key) {
    return Engine::get().input().keyHeld(key);
}

float Input::wheelDelta() {
    return Engine::get().input().wheelThisFrame();
}

Vec2 Input::middleDragDelta() {
    return Engine::get().input().middleDragThisFrame();
}
