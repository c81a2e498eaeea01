/*
 * Runs a state graph held as indices into states_, with current_ at -1 until the first state is
 * added. Game code raises triggers at any time; they wait in a set until advance, which moves time
 * and then lets takeTransition consume at most one. States must be added before the transitions
 * that name them, as names are resolved to indices at once and unknown ones throw.
 */
#include "engine/animation/Animator.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/Time.hpp"

namespace {
// Gives the accessors something lasting to return by reference while there are no states.
const std::string kNone;
}

void Animator::addState(const std::string& name, const std::string& animation, float duration, bool loop) {
    if (findState(name) >= 0) throw std::invalid_argument("Animator: state \"" + name + "\" added twice");
    states_.push_back({name, animation, std::max(duration, 0.0f), loop});
    if (current_ < 0) enter(0, 0.0f);
}

void Animator::addTransition(const std::string& from, const std::string& to, const std::string& trigger) {
    int a = findState(from), b = findState(to);
    if (a < 0 || b < 0)
        throw std::invalid_argument("Animator: transition \"" + from + "\" -> \"" + to +
                                    "\" names an unknown state");
    transitions_.push_back({a, b, trigger});
}

void Animator::addAnyStateTransition(const std::string& to, const std::string& trigger) {
    int b = findState(to);
    if (b < 0) throw std::invalid_argument("Animator: transition to unknown state \"" + to + "\"");
    // Without a trigger it would fire at the end of every state, including its own target.
    if (trigger.empty()) throw std::invalid_argument("Animator: an any-state transition needs a trigger");
    transitions_.push_back({-1, b, trigger});
}

int Animator::findState(const std::string& name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

void Animator::SetTrigger(const std::string& name) {
    // Storing only names that some transition uses means a trigger raised before its transition is
    // added is lost.
    for (const Transition& t : transitions_)
        if (!t.trigger.empty() && t.trigger == name) {
            raised_.insert(name);
            return;
        }
}

void Animator::ResetTrigger(const std::string& name) {
    raised_.erase(name);
}

const std::string& Animator::currentState() const {
    return current_ < 0 ? kNone : states_[current_].name;
}

const std::string& Animator::currentAnimation() const {
    return current_ < 0 ? kNone : states_[current_].animation;
}

float Animator::normalizedTime() const {
    if (current_ < 0) return 0.0f;
    const State& s = states_[current_];
    if (s.duration <= 0.0f) return 1.0f;
    // time_ itself is never wrapped, so a looping state wraps it here for reading only.
    return s.loop ? std::fmod(time_, s.duration) / s.duration : std::min(time_ / s.duration, 1.0f);
}

void Animator::enter(int state, float time) {
    current_ = state;
    time_ = time;
}

// Requires a current state, which advance checks.
bool Animator::takeTransition() {
    const State& state = states_[current_];
    auto fires = [&](const Transition& t) {
        // Also ends a looping state after its first loop, because time_ keeps growing past the
        // duration.
        if (t.trigger.empty()) return time_ >= state.duration;
        return raised_.count(t.trigger) > 0;
    };
    // Pass 0 tries the any-state transitions and pass 1 those of the current state, so an
    // any-state trigger wins over an end-of-animation exit due in the same update.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Transition& t : transitions_) {
            bool inPass = pass == 0 ? t.from < 0 : t.from == current_;
            if (!inPass || !fires(t)) continue;
            // Leaving at the end of an animation keeps the time it ran over.
            float carry = t.trigger.empty() ? time_ - state.duration : 0.0f;
            // Only the trigger that fired is lowered; others stay raised for later updates. An
            // untriggered exit from a 0.5 s state at 0.53 instead enters the next one at 0.03.
            if (!t.trigger.empty()) raised_.erase(t.trigger);
            enter(t.to, carry);
            return true;
        }
    }
    return false;
}

void Animator::advance(float delta) {
    if (current_ < 0) return;
    if (delta > 0.0f && speed > 0.0f) time_ += delta * speed;
    // Runs even when no time has passed, so a raised trigger still changes state while the clock
    // is frozen.
    takeTransition();
}

void Animator::update() {
    advance(updateMode == UpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void Animator::onDisable() {
    // With no states there is no index 0 to enter.
    if (keepStateOnDisable || states_.empty()) return;
    raised_.clear();
    enter(0, 0.0f);
}
