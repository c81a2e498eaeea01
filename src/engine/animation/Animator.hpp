#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/Component.hpp"

// The animation controller of screens and props: a small graph of states, each playing one
// named animation of a given length, joined by transitions. A transition fires on a trigger
// ("start", "end", "bite") or, with no trigger, when its state's animation has played through.
//
// Triggers behave as in the engine the game was made for: SetTrigger raises one, and it stays
// raised until a transition takes it (even one several states later) or ResetTrigger lowers it.
// Names that no transition uses are ignored. Each update first moves time on, then takes at most
// one transition: the any-state transitions first, then those of the current state, each in the
// order they were added. A new state starts at time 0.
//
// Time is scaled game time by default; screens that must move while the world is frozen (the
// pause screen) use UpdateMode::UnscaledTime. Deactivating the object sends the controller back
// to its first state with every trigger lowered, unless keepStateOnDisable is set.
class Animator : public Component {
  public:
    enum class UpdateMode { Normal, UnscaledTime };

    UpdateMode updateMode = UpdateMode::Normal;
    float speed = 1.0f;
    bool keepStateOnDisable = false;

    // Building the graph. The first state added is where the controller starts.
    void addState(const std::string& name, const std::string& animation, float duration, bool loop);
    // `trigger` empty: when `from` has played its animation through.
    void addTransition(const std::string& from, const std::string& to, const std::string& trigger);
    void addAnyStateTransition(const std::string& to, const std::string& trigger);

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool isTriggerSet(const std::string& name) const { return raised_.count(name) > 0; }

    // "" before the first state is added.
    const std::string& currentState() const;
    const std::string& currentAnimation() const;
    float stateTime() const { return time_; }
    // 0 to 1 through the current state's animation (through the current loop when it loops).
    float normalizedTime() const;

    // Moves the controller on by `delta` seconds; update calls it with the frame's time.
    void advance(float delta);
    void update() override;
    void onDisable() override;

  private:
    struct State {
        std::string name, animation;
        float duration;
        bool loop;
    };
    struct Transition {
        int from;  // -1: any state
        int to;
        std::string trigger;
    };

    int findState(const std::string& name) const;
    bool takeTransition();
    void enter(int state, float time);

    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::set<std::string> raised_;
    int current_ = -1;
    float time_ = 0.0f;
};
