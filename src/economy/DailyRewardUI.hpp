#pragma once

#include "economy/Reward.hpp"
#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "render/Color.hpp"

class GameObject;
class Image;
class Text;

enum class DailyRewardState { UNCLAIMED_AVAILABLE = 0, UNCLAIMED_UNAVAILABLE = 1, CLAIMED = 2 };

// One day cell of the daily-reward calendar: "Day N", the reward and its picture. Available and
// claimed cells take colorClaim, days still to come keep the background's own colour. The marks
// the scene gives (a tick on claimed days, a glow and a "Today" tag on the one to claim, a lock on
// the days to come) are shown for their state.
class DailyRewardUI : public Component {
  public:
    int day = 0;  // 1-based
    Reward reward;
    DailyRewardState state = DailyRewardState::UNCLAIMED_UNAVAILABLE;
    bool showRewardName = false;
    Ref<Text> textDay;
    Ref<Text> textReward;
    Ref<Image> imageRewardBackground;
    Ref<Image> imageReward;
    Color colorClaim = Colors::White;
    Color colorUnclaimed = Colors::White;  // the background's colour when the cell was made
    Ref<GameObject> claimedMark, todayMark, lockedMark;

    void Initialize();
    void Refresh();

  protected:
    void awake() override { takeUnclaimedColour(); }

  private:
    // The background's own colour, taken once before anything tints it (a cell refreshed while
    // its window is hidden is refreshed before it wakes).
    void takeUnclaimedColour();
    bool colourTaken_ = false;
};
