/*
 * Turns elapsed engine-clock time into units for one value, by a catch-up over a gap and a
 * repeated check while frames run. The checks are held back by _waitForCheck, which the catch-up
 * clears and shutdown sets again. A pause stores the close moment, and the resume that follows it
 * runs the catch-up.
 */
#include "economy/TimeServerHandler.hpp"

#include <algorithm>
#include <limits>

#include "economy/TimeBasedValue.hpp"
#include "economy/TimeServer.hpp"
#include "economy/VimtideBehaviour.hpp"
#include "economy/VimtideManager.hpp"
#include "economy/VimtideValueBehaviour.hpp"

namespace {
int64_t lastClosedTime() {
    TimeServer* server = VimtideBehaviour::TimeServ.get();
    return server ? server->GetLastClosedTimeHandle() : VimtideBehaviour::CurrentTimeSec;
}
}  // namespace

TimeServerHandler::TimeServerHandler(VimtideValueBehaviour& valueBehaviour,
                                     std::shared_ptr<TimeBasedValue> timeBasedValue)
    : _valueBehaviour(valueBehaviour), _timeBasedValue(std::move(timeBasedValue)) {}

void TimeServerHandler::CheckAmountAdded(int64_t from) {
    if (from == -1) from = lastClosedTime();
    const int64_t left = _timeBasedValue->GetTimeLeft(from).count();
    const int64_t period = _timeBasedValue->PeriodSeconds();
    const int64_t now = VimtideBehaviour::CurrentTimeSec;
    // t = LastTimeAdded + P, whatever `from` is: the moment the next unit falls due. Every period
    // that has fully passed by `now` grants one unit; counted at once rather than stepped, which
    // gives the same count and the same last due moment.
    const int64_t due = from + left;
    if (period > 0 && now >= due) {
        // With a period of 300, due 1000 and now 1650, extra is 2 and last is 1600: three units,
        // with 50 seconds already counted toward the next.
        const int64_t extra = (now - due) / period;
        const int64_t last = due + extra * period;
        // Capped before the cast, since a long gap over a short period could exceed an int.
        const int64_t units = std::min<int64_t>(extra + 1, std::numeric_limits<int>::max());
        _valueBehaviour.Add(static_cast<int>(units), true, last);
    }
    _waitForCheck = false;
}

void TimeServerHandler::CheckCanAddOne() {
    if (_timeBasedValue->GetTimeLeft(-1).count() < 0) _valueBehaviour.Add(1, true, -1);
    // Asked again rather than reused, because a grant just above may have changed the time left.
    VimtideManager::OnTimeLeftChanged.fire(_timeBasedValue->GetTimeLeft(-1), *_timeBasedValue);
}

void TimeServerHandler::OnFrame(float realDeltaSeconds) {
    if (_waitForCheck) return;
    // The frame that uses up the countdown still returns; the check runs on the next one.
    if (_timeToCheckTemp > 0.0f) {
        _timeToCheckTemp -= realDeltaSeconds;
        return;
    }
    _timeToCheckTemp = _timeToCheck;
    CheckCanAddOne();
}

void TimeServerHandler::OnPause(bool paused) {
    if (paused) {
        if (VimtideBehaviour::TimeServ) VimtideBehaviour::TimeServ->SetLastClosedTimeHandle();
        _fromPaused = true;
        return;
    }
    // A resume with no pause before it is ignored.
    if (!_fromPaused) return;
    _fromPaused = false;
    CheckAmountAdded(-1);
}

void TimeServerHandler::OnShutdown() {
    if (VimtideBehaviour::TimeServ) VimtideBehaviour::TimeServ->SetLastClosedTimeHandle();
    _fromPaused = false;
    _waitForCheck = true;
}
