#pragma once

#include <algorithm>
#include <cmath>
#include <string>

// One animation set or queued on a track of an animation state. Times are in seconds of the
// entry's own time, which runs at the state's TimeScale times the entry's timeScale.
struct TrackEntry {
    std::string animationName;
    float duration = 0.0f;  // the animation's length
    int trackIndex = 0;
    bool loop = false;
    float timeScale = 1.0f;
    // Queued entries: how far the entry before must have played before this one becomes
    // current. An entry added to an empty track: how long it waits before its time runs.
    float delay = 0.0f;
    float trackTime = 0.0f;  // time since it became current (and its wait, if any, was over)

    // Non-looping: the end was reached (and the last pose holds). Looping: one loop was played.
    bool isComplete() const { return trackTime >= duration; }
    // Time within the animation: wraps for looping entries, stops at the end otherwise.
    float animationTime() const {
        if (duration <= 0.0f) return 0.0f;
        return loop ? std::fmod(trackTime, duration) : std::min(trackTime, duration);
    }
    // 0 to 1 through the animation (through the current loop when looping).
    float normalizedTime() const { return duration <= 0.0f ? 1.0f : animationTime() / duration; }
    // Whole loops played so far (1 for an animation of no length).
    int completedLoops() const {
        if (duration <= 0.0f) return 1;
        return static_cast<int>(std::floor(trackTime / duration));
    }
};
