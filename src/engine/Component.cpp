/*
 * Handles switching a component on and off and running its timed routines. A routine first runs
 * inside startRoutine, and the scene's routine phases later resume it through resumeDueRoutines.
 * Stopping merely marks a record; erasing waits until no routine of this component is running,
 * which resuming_ tracks.
 */
#include "engine/Component.hpp"

#include <algorithm>

#include "engine/Engine.hpp"
#include "engine/Scene.hpp"

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}

Scene& Component::scene() const {
    return owner_->scene();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // On an inactive object only the flag changes, and no hook is called.
    if (!owner_ || !owner_->activeInHierarchy() || destroyMarked_) return;
    if (enabled) {
        owner_->scene().activate(*this);
    } else if (awoken_) {
        onDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy();
}

RoutineId Component::startRoutine(Routine routine) {
    // Ids start at 1, so 0 tells the caller that nothing was started.
    if (!owner_ || !owner_->activeInHierarchy() || destroyMarked_ || routine.done()) return 0;
    RoutineId id = nextRoutineId_++;
    // Stamping the current frame keeps a routine started in update from being resumed again by the
    // same frame's ordinary routine phase.
    routines_.push_back({id, std::move(routine), false, Time::frameCount()});
    owner_->scene().trackRoutines(*this);
    // Runs at once up to its first wait, like any call. Erasing is held back while any routine of
    // this component runs, so that no running routine's record moves under it.
    bool wasResuming = resuming_;
    resuming_ = true;
    routines_.back().routine.resume();
    // Restoring the earlier value instead of false matters when a running routine starts another:
    // the inner call must not erase records while the outer one still runs.
    resuming_ = wasResuming;
    if (!resuming_) dropFinishedRoutines();
    return id;
}

void Component::stopRoutine(RoutineId id) {
    for (auto& r : routines_)
        if (r.id == id) r.stopped = true;
    // A routine may stop itself or a sibling while running; the record then stays until the
    // outermost resume ends.
    if (!resuming_) dropFinishedRoutines();
}

void Component::stopAllRoutines() {
    for (auto& r : routines_) r.stopped = true;
    if (!resuming_) dropFinishedRoutines();
}

void Component::dropFinishedRoutines() {
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const RunningRoutine& r) { return r.stopped || r.routine.done(); }),
                    routines_.end());
}

void Component::resumeDueRoutines(bool endOfFrame) {
    const FrameClock& clock = Engine::get().clock();
    bool wasResuming = resuming_;
    resuming_ = true;
    // A deque keeps the references of earlier routines valid while a routine starts new ones.
    for (size_t i = 0; i < routines_.size(); ++i) {
        RunningRoutine& r = routines_[i];
        if (r.stopped || r.routine.done()) continue;
        // The end-of-frame pass ignores lastRunFrame, so a routine that ran earlier in this frame
        // can still finish an end-of-frame wait in it.
        bool due = endOfFrame ? r.routine.waitKind() == Routine::WaitKind::EndOfFrame
                              : r.lastRunFrame != clock.frameCount &&
                                    r.routine.isDue(clock.time, clock.unscaledTime, clock.frameCount);
        if (!due) continue;
        r.lastRunFrame = clock.frameCount;
        r.routine.resume();
    }
    // Records marked during the loop are dropped after it, which keeps the index and the reference
    // r valid throughout.
    resuming_ = wasResuming;
    if (!resuming_) dropFinishedRoutines();
}
