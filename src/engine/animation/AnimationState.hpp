#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/SkeletonData.hpp"
#include "engine/animation/TrackEntry.hpp"

// The tracks of a skeleton: each plays one current entry and holds a queue of entries to follow.
//
// SetAnimation puts an animation on a track at once, dropping the current entry and the queue.
// AddAnimation queues one after the last entry of the track:
//   - delay > 0: it becomes current once the entry before it has played `delay` seconds (of that
//     entry's time) since it became current, whether or not that entry has ended;
//   - delay <= 0: at the end of the entry before (for a looping one, at the end of the loop it
//     is in when queued), plus `delay` (so -0.2 starts it 0.2 s before that end);
//   - on an empty track it becomes current at once and its time starts after `delay` seconds.
// The time the entry before overran is handed on, so a queue keeps its beat at any frame rate.
// A non-looping entry with nothing queued stays current at its end (the last pose holds).
// Animations must be registered in the skeleton data; an unknown name changes nothing and
// gives null. Entries are shared: a caller may keep one and read it after it was replaced.
class AnimationState {
  public:
    static constexpr int kMaxTracks = 16;

    explicit AnimationState(const SkeletonData& data) : data_(&data) {}

    std::shared_ptr<TrackEntry> SetAnimation(int trackIndex, const std::string& animationName, bool loop);
    std::shared_ptr<TrackEntry> AddAnimation(int trackIndex, const std::string& animationName, bool loop,
                                             float delay);
    // The entry playing on the track, null when none.
    std::shared_ptr<TrackEntry> GetCurrent(int trackIndex) const;
    // The entries waiting behind the current one.
    size_t queuedCount(int trackIndex) const;
    // Drops the current entry and the queue of one track, or of every track.
    void ClearTrack(int trackIndex);
    void ClearTracks();

    // Moves every track on by `delta` seconds (times TimeScale).
    void Update(float delta);

    float TimeScale = 1.0f;

  private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::deque<std::shared_ptr<TrackEntry>> queue;
        float wait = 0.0f;  // before the current entry's time starts to run
    };

    Track* track(int trackIndex, bool create);
    const Track* track(int trackIndex) const;
    std::shared_ptr<TrackEntry> makeEntry(int trackIndex, const std::string& animationName, bool loop) const;
    static void updateTrack(Track& track, float delta);

    const SkeletonData* data_;
    std::vector<Track> tracks_;
};
