#pragma once

#include <cstdint>
#include <memory>

class TimeBasedValue;
class VimtideValueBehaviour;

// The regeneration of one value: the catch-up after a gap (start, resume) and the check, once a
// second while the value is regenerating, whether the next unit has fallen due.
class TimeServerHandler {
  public:
    TimeServerHandler(VimtideValueBehaviour& valueBehaviour, std::shared_ptr<TimeBasedValue> timeBasedValue);

    // Grants every unit that fell due between `lastClosedTime` (-1: the stored close moment) and
    // the engine clock, keeping the progress toward the following one. Regeneration checks wait
    // until this has run once.
    void CheckAmountAdded(int64_t lastClosedTime);
    // Grants one unit when it is overdue, then reports the time left.
    void CheckCanAddOne();

    // Notices from the value behaviour and the engine object.
    void OnFrame(float realDeltaSeconds);  // while regenerating: count down to the next check
    void OnPause(bool paused);             // true: sent to the background; false: brought back
    void OnShutdown();

    bool fromPaused() const { return _fromPaused; }
    bool waitingForCheck() const { return _waitForCheck; }

  private:
    static constexpr float _timeToCheck = 1.0f;  // seconds between regeneration checks

    VimtideValueBehaviour& _valueBehaviour;
    std::shared_ptr<TimeBasedValue> _timeBasedValue;
    bool _fromPaused = false;
    bool _waitForCheck = true;
    float _timeToCheckTemp = 0.0f;
};
