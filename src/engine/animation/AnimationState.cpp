/*
 * Plays animations on numbered tracks, each with a current entry and a queue. The Set and Add
 * calls look up the length in the skeleton data, create a shared entry and place it on a track;
 * Update then runs the current entry's time and promotes queued entries once their delay is
 * reached. Delays given relative to an end are resolved when queued, so Update compares plain
 * times only.
 */
#include "engine/animation/AnimationState.hpp"

#include <cmath>

AnimationState::Track* AnimationState::track(int trackIndex, bool create) {
    if (trackIndex < 0 || trackIndex >= kMaxTracks) return nullptr;
    auto index = static_cast<size_t>(trackIndex);
    if (index >= tracks_.size()) {
        if (!create) return nullptr;
        // Growing the vector moves the tracks, so a Track pointer must not be kept across a call
        // that may create one.
        tracks_.resize(index + 1);
    }
    return &tracks_[index];
}

const AnimationState::Track* AnimationState::track(int trackIndex) const {
    if (trackIndex < 0 || static_cast<size_t>(trackIndex) >= tracks_.size()) return nullptr;
    return &tracks_[static_cast<size_t>(trackIndex)];
}

std::shared_ptr<TrackEntry> AnimationState::makeEntry(int trackIndex, const std::string& animationName,
                                                      bool loop) const {
    // The length is copied into the entry; re-registering the animation later does not re-time
    // entries already made.
    auto duration = data_->findAnimation(animationName);
    if (!duration) return nullptr;
    auto entry = std::make_shared<TrackEntry>();
    entry->animationName = animationName;
    entry->duration = *duration;
    entry->trackIndex = trackIndex;
    entry->loop = loop;
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int trackIndex, const std::string& animationName,
                                                         bool loop) {
    // The entry is made before the track is touched, so an unknown name leaves the playing
    // animation and its queue alone.
    auto entry = makeEntry(trackIndex, animationName, loop);
    Track* t = entry ? track(trackIndex, true) : nullptr;
    if (!t) return nullptr;
    *t = Track{entry, {}, 0.0f};
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int trackIndex, const std::string& animationName,
                                                         bool loop, float delay) {
    auto entry = makeEntry(trackIndex, animationName, loop);
    Track* t = entry ? track(trackIndex, true) : nullptr;
    if (!t) return nullptr;
    if (!t->current) {
        entry->delay = std::max(delay, 0.0f);
        *t = Track{entry, {}, entry->delay};
        return entry;
    }
    const TrackEntry& last = t->queue.empty() ? *t->current : *t->queue.back();
    // Turns a delay relative to the end into a time on the previous entry's own clock. A loop of 2
    // s at trackTime 5 ends its current loop at 2 * (1 + 2) = 6, so a delay of -0.2 is stored as
    // 5.8. A non-looping entry already past its end counts from where it is now, so a delay of 0
    // switches at the next update that moves time.
    if (delay <= 0.0f) {
        float end = last.duration;
        if (last.duration > 0.0f && last.loop)
            end = last.duration * (1.0f + std::floor(last.trackTime / last.duration));
        else
            end = std::max(last.duration, last.trackTime);
        delay = std::max(end + delay, 0.0f);
    }
    entry->delay = delay;
    t->queue.push_back(entry);
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int trackIndex) const {
    const Track* t = track(trackIndex);
    return t ? t->current : nullptr;
}

size_t AnimationState::queuedCount(int trackIndex) const {
    const Track* t = track(trackIndex);
    return t ? t->queue.size() : 0;
}

void AnimationState::ClearTrack(int trackIndex) {
    // Resets the slot in place, since removing it would shift the indices of the tracks after it.
    if (Track* t = track(trackIndex, false)) *t = Track{};
}

void AnimationState::ClearTracks() {
    tracks_.clear();
}

void AnimationState::Update(float delta) {
    // Written as negated comparisons so that NaN is turned away along with zero and negative
    // values.
    if (!(delta > 0.0f) || !(TimeScale > 0.0f)) return;
    for (Track& t : tracks_) updateTrack(t, delta * TimeScale);
}

void AnimationState::updateTrack(Track& t, float delta) {
    std::shared_ptr<TrackEntry> current = t.current;
    if (!current) return;
    if (t.wait > 0.0f) {
        // An entry added to an empty track waits out its delay before its time runs.
        t.wait -= delta;
        if (t.wait > 0.0f) return;
        // Only the time left after the wait counts: a wait of 0.1 and a delta of 0.25 leave 0.15
        // to play.
        delta = -t.wait;
        t.wait = 0.0f;
    }
    current->trackTime += delta * current->timeScale;
    // A loop, as one long frame may pass several short entries. Each delay is measured against the
    // entry just before it, whose time already includes the handed-on overrun.
    while (!t.queue.empty() && current->trackTime >= t.queue.front()->delay) {
        std::shared_ptr<TrackEntry> next = t.queue.front();
        t.queue.pop_front();
        // What the entry before ran past the switch, in real seconds, belongs to the next one.
        float overrun =
            current->timeScale > 0.0f ? (current->trackTime - next->delay) / current->timeScale : 0.0f;
        // Example: an entry at timeScale 2 reaches 1.2 against a delay of 1.0, which is 0.1 real
        // seconds over; a next entry at timeScale 0.5 starts at 0.05.
        next->trackTime = overrun * next->timeScale;
        current = next;
    }
    t.current = current;
}
