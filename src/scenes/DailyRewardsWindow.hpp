#pragma once

class GameObject;
class Scene;

// The daily-reward window of the main menu, built in code as one self-contained piece under
// `parent`: the object "DailyRewardsScreen" carrying DailyRewardsInterface, which stays active, and
// under it the window "DailyRewardsWindow" (returned, hidden) with a cell per day, the claim and
// close buttons, the time-left line, the reward panel "RewardPanel" and the debug panel
// "DebugPanel" (shown only when the interface's isDebug is set before the first frame). It also
// adds the long-lived calendar (DailyRewards) with the game's table, data/daily-rewards.json; a
// copy that arrives with a later menu removes itself.
//
// To wire it into a menu: the daily reward button shows the returned window
// (setActive(true)). When the calendar is set up (once per process) the window opens by itself.
class DailyRewardsWindow {
  public:
    static constexpr int kSortingOrder = 31;

    static GameObject& build(Scene& scene, GameObject& parent);
};
