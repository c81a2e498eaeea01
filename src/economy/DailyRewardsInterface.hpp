#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "economy/VimtideEvent.hpp"
#include "engine/Component.hpp"
#include "engine/Prefab.hpp"
#include "engine/Ref.hpp"

class Button;
class DailyRewardUI;
class DailyRewards;
class GameObject;
class Image;
class ScrollRect;
class Text;

// The daily-reward window: a cell per day of the calendar, the claim button while a reward is due,
// the time left until the next one otherwise, and the reward panel after a claim. It sits on an
// object of the menu that stays active, and shows and hides `canvas`, the window itself; the
// calendar (DailyRewards) is the long-lived one, found when the window is created.
//
// While no reward is due, every frame counts down to the next one and keeps the daily-reward
// notification (id 1006) scheduled for when it falls due.
class DailyRewardsInterface : public Component {
  public:
    Ref<GameObject> canvas;
    Prefab dailyRewardPrefab;  // one cell, carrying DailyRewardUI
    Ref<GameObject> dailyRewardsGroup;
    Ref<ScrollRect> scrollRect;
    Ref<Button> buttonClaim;
    Ref<Button> buttonClose;
    Ref<Button> buttonCloseWindow;
    Ref<GameObject> panelReward;
    Ref<Image> imageReward;
    Ref<Text> textReward;
    Ref<Button> buttonCloseReward;
    Ref<Text> textTimeDue;
    Ref<Text> timeLeftLabel;  // optional: a label elsewhere (the menu's daily-reward button)
    bool readyToClaim = false;
    std::vector<Ref<DailyRewardUI>> dailyRewardsUI;
    Ref<DailyRewards> dailyRewards;

    bool isDebug = false;
    Ref<GameObject> panelDebug;
    Ref<Button> buttonAdvanceDay, buttonAdvanceHour, buttonReset, buttonReloadScene;

    // The notification is moved only when its fire time changes by at least this much, so that a
    // frame does not rewrite the scheduler's store for a few milliseconds of difference.
    static constexpr int64_t kNotificationSlackMillis = 1000;

    void InitializeDailyRewardsUI();
    void UpdateUI();
    void SnapToReward();
    void CheckTimeDifference();
    void OnClaimPrize(int day);
    void OnInitialize(bool error, const std::string& message);
    // The calendar took the time again: the cells, the button and the texts follow at once.
    void OnRefreshed();

  protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void start() override;
    void update() override;

  private:
    void bindButtons();
    void setTimeTexts(const std::string& text);
    void scheduleNotification(int64_t millisFromNow);

    std::optional<VimtideEvent<int>::HandlerId> claimHandler_;
    std::optional<VimtideEvent<bool, const std::string&>::HandlerId> initializeHandler_;
    std::optional<VimtideEvent<>::HandlerId> refreshHandler_;
    std::optional<int64_t> scheduledAtMillis_;
};
