/*
 * Compares the calendar's state with a badge and a motion each frame and switches them only when
 * they differ.
 */
#include "economy/DailyRewardButtonHint.hpp"

#include "economy/DailyRewards.hpp"
#include "shell/IdleMotion.hpp"

bool DailyRewardButtonHint::rewardWaiting() {
    if (!DailyRewards::hasInstance()) return false;
    const DailyRewards& calendar = *DailyRewards::instance();
    if (!calendar.isInitialized || calendar.rewards.empty()) return false;
    // availableReward changes only when the calendar checks, while the time difference follows its
    // ticking clock, so a wait that reaches zero counts already.
    return calendar.availableReward > 0 || calendar.GetTimeDifference().count() <= 0;
}

void DailyRewardButtonHint::update() {
    const bool waiting = rewardWaiting();
    if (GameObject* mark = badge.get(); mark && mark->activeSelf() != waiting) mark->setActive(waiting);
    if (IdleMotion* motion = wiggle.get(); motion && motion->enabled() != waiting)
        motion->setEnabled(waiting);
}
