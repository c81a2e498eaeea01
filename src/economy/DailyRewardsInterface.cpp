/*
 * Drives the daily-reward window from the calendar's state. The calendar is looked up in awake,
 * its events are subscribed in onEnable, and start builds the cells and binds the buttons.
 * UpdateUI is where the state comes together: it has the calendar check its rewards, gives the
 * cells their state and sets readyToClaim. While that flag is false, update counts down through
 * CheckTimeDifference, which calls UpdateUI when no time is left; a claim clears the flag and runs
 * UpdateUI again.
 */
#include "economy/DailyRewardsInterface.hpp"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "economy/DailyRewardUI.hpp"
#include "economy/DailyRewards.hpp"
#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "platform/DeviceClock.hpp"
#include "services/NotificationsManagerScript.hpp"
#include "shell/SoundCue.hpp"
#include "ui/Button.hpp"
#include "ui/Image.hpp"
#include "ui/ScrollRect.hpp"
#include "ui/Text.hpp"

using namespace std::chrono;

namespace {
constexpr const char* kCanClaim = "You can claim your reward!";

void setShown(GameObject* object, bool shown) {
    if (object) object->setActive(shown);
}

void setShown(Button* button, bool shown) {
    if (button) button->gameObject().setActive(shown);
}
}  // namespace

void DailyRewardsInterface::awake() {
    setShown(canvas.get(), false);
    // onEnable subscribes only when dailyRewards is already set, so the lookup has to happen here.
    // instance() may create a calendar, and gives null when there is no current engine.
    dailyRewards = DailyRewards::instance();
}

void DailyRewardsInterface::onEnable() {
    DailyRewards* calendar = dailyRewards.get();
    if (!calendar) return;
    // The handlers capture a Ref instead of this, and do nothing when it no longer yields a
    // window. The ids that add returns are kept so that onDisable can remove exactly these
    // handlers.
    const Ref<DailyRewardsInterface> self(this);
    claimHandler_ = calendar->onClaimPrize.add([self](int day) {
        if (DailyRewardsInterface* window = self.get()) window->OnClaimPrize(day);
    });
    initializeHandler_ = calendar->onInitialize.add([self](bool error, const std::string& message) {
        if (DailyRewardsInterface* window = self.get()) window->OnInitialize(error, message);
    });
    refreshHandler_ = calendar->onRefreshed.add([self] {
        if (DailyRewardsInterface* window = self.get()) window->OnRefreshed();
    });
}

void DailyRewardsInterface::onDisable() {
    DailyRewards* calendar = dailyRewards.get();
    if (calendar && claimHandler_) calendar->onClaimPrize.remove(*claimHandler_);
    if (calendar && initializeHandler_) calendar->onInitialize.remove(*initializeHandler_);
    if (calendar && refreshHandler_) calendar->onRefreshed.remove(*refreshHandler_);
    // Clearing the ids makes a second call remove nothing, and leaves onEnable free to store new
    // ones.
    claimHandler_.reset();
    initializeHandler_.reset();
    refreshHandler_.reset();
}

void DailyRewardsInterface::start() {
    InitializeDailyRewardsUI();
    setShown(panelDebug.get(), isDebug);
    setShown(buttonClose.get(), false);
    bindButtons();
    UpdateUI();
}

void DailyRewardsInterface::update() {
    CheckTimeDifference();
}

void DailyRewardsInterface::InitializeDailyRewardsUI() {
    DailyRewards* calendar = dailyRewards.get();
    GameObject* grid = dailyRewardsGroup.get();
    if (!calendar || !grid || !dailyRewardPrefab) return;
    for (size_t i = 0; i < calendar->rewards.size(); ++i) {
        const int day = static_cast<int>(i) + 1;
        DailyRewardUI* cell = nullptr;
        scene().instantiate(dailyRewardPrefab, {}, 0.0f, grid, [&](GameObject& object) {
            object.transform().setLocalScale({1.0f, 1.0f});
            cell = object.getComponent<DailyRewardUI>();
            if (!cell) return;
            cell->day = day;
            cell->reward = calendar->rewards[i];
        });
        // A prefab without DailyRewardUI still leaves its object in the grid but adds no entry to
        // dailyRewardsUI.
        if (!cell) continue;
        cell->Initialize();
        dailyRewardsUI.push_back(cell);
    }
}

void DailyRewardsInterface::bindButtons() {
    const Ref<DailyRewardsInterface> self(this);
    auto on = [self](Button* button, void (*action)(DailyRewardsInterface&)) {
        if (!button) return;
        button->onClick.AddListener([self, action] {
            if (DailyRewardsInterface* window = self.get()) action(*window);
        });
    };
    on(buttonClaim.get(), [](DailyRewardsInterface& w) {
        if (DailyRewards* calendar = w.dailyRewards.get()) calendar->ClaimPrize();
        w.readyToClaim = false;
        // Forgetting the last fire time makes the next countdown schedule its notification
        // whatever the slack check would say.
        w.scheduledAtMillis_.reset();
        w.UpdateUI();
    });
    on(buttonCloseReward.get(), [](DailyRewardsInterface& w) {
        SoundCue::play("ButtonClick");
        setShown(w.panelReward.get(), false);
    });
    auto closeWindow = [](DailyRewardsInterface& w) {
        SoundCue::play("ExitButtonClick");
        setShown(w.canvas.get(), false);
    };
    on(buttonClose.get(), closeWindow);
    on(buttonCloseWindow.get(), closeWindow);
    on(buttonAdvanceDay.get(), [](DailyRewardsInterface& w) {
        if (DailyRewards* calendar = w.dailyRewards.get()) calendar->debugTime += hours{24};
        w.UpdateUI();
    });
    on(buttonAdvanceHour.get(), [](DailyRewardsInterface& w) {
        if (DailyRewards* calendar = w.dailyRewards.get()) calendar->debugTime += hours{1};
        w.UpdateUI();
    });
    on(buttonReset.get(), [](DailyRewardsInterface& w) {
        if (DailyRewards* calendar = w.dailyRewards.get()) {
            calendar->Reset();
            calendar->debugTime = microseconds{0};
            calendar->lastRewardTime = RoundTripTime::MinValue();
        }
        w.readyToClaim = false;
    });
    on(buttonReloadScene.get(),
       [](DailyRewardsInterface& w) { w.scene().engine().loadScene(w.scene().name()); });
}

void DailyRewardsInterface::UpdateUI() {
    DailyRewards* calendar = dailyRewards.get();
    if (!calendar) return;
    calendar->CheckRewards();
    bool available = false;
    for (Ref<DailyRewardUI>& ref : dailyRewardsUI) {
        DailyRewardUI* cell = ref.get();
        if (!cell) continue;
        // The available day is tested first, since it may also be greater than lastReward. With
        // lastReward 3 and availableReward 4, days 1 to 3 are CLAIMED, day 4 is
        // UNCLAIMED_AVAILABLE and day 5 is UNCLAIMED_UNAVAILABLE.
        if (cell->day == calendar->availableReward) {
            cell->state = DailyRewardState::UNCLAIMED_AVAILABLE;
            available = true;
        } else if (cell->day > calendar->lastReward) {
            cell->state = DailyRewardState::UNCLAIMED_UNAVAILABLE;
        } else {
            cell->state = DailyRewardState::CLAIMED;
        }
        cell->Refresh();
    }
    setShown(buttonClaim.get(), available);
    setShown(buttonClose.get(), !available);
    if (available) {
        SnapToReward();
        setTimeTexts(kCanClaim);
    }
    readyToClaim = available;
}

void DailyRewardsInterface::SnapToReward() {
    DailyRewards* calendar = dailyRewards.get();
    ScrollRect* scroll = scrollRect.get();
    if (!calendar || dailyRewardsUI.empty()) return;
    // lastReward counts days from 1, so as an index it points at the day after: with a cell for
    // each day, lastReward 3 gives index 3, the cell of day 4. A negative value counts as 0, and
    // one past the end is held to the last cell.
    size_t index = static_cast<size_t>(std::max(calendar->lastReward, 0));
    if (index >= dailyRewardsUI.size()) index = dailyRewardsUI.size() - 1;
    DailyRewardUI* cell = dailyRewardsUI[index].get();
    GameObject* grid = dailyRewardsGroup.get();
    if (!scroll || !cell || !grid) return;
    const auto& children = grid->transform().children();
    const auto at = std::find(children.begin(), children.end(), &cell->transform());
    if (at == children.end()) return;
    // The position is the cell's place among the grid's children, as a fraction: the fourth of 7
    // gives 3/7, about 0.43.
    scroll->setHorizontalNormalizedPosition(static_cast<float>(at - children.begin()) /
                                            static_cast<float>(children.size()));
}

void DailyRewardsInterface::CheckTimeDifference() {
    DailyRewards* calendar = dailyRewards.get();
    if (!calendar || readyToClaim) return;
    if (calendar->rewards.empty()) {
        setTimeTexts("Daily rewards are not available");
        return;
    }
    const microseconds left = calendar->GetTimeDifference();
    if (left <= microseconds{0}) {
        readyToClaim = true;
        UpdateUI();
        SnapToReward();
        return;
    }
    scheduleNotification(duration_cast<milliseconds>(left).count());
    // Part seconds are dropped: 3661.9 seconds left reads "01:01:01".
    setTimeTexts("Come back in " + DailyRewards::GetFormattedTime(left) + " for your next reward");
}

void DailyRewardsInterface::scheduleNotification(int64_t millisFromNow) {
    NotificationsManagerScript* notifications = NotificationsManagerScript::instance.get();
    // Leaving before scheduledAtMillis_ is set means a later frame tries again once a manager
    // exists.
    if (!notifications) return;
    // As the countdown shrinks the device clock grows by about as much, so the absolute fire time
    // stays nearly constant between frames and can be compared. The comparison is with the time
    // last scheduled, so small shifts add up until they reach the slack: 600 ms is ignored, a
    // further 400 ms in the same direction reschedules.
    const int64_t fireAt = DeviceClock::current().unixMillis() + millisFromNow;
    if (scheduledAtMillis_ && std::llabs(fireAt - *scheduledAtMillis_) < kNotificationSlackMillis) return;
    notifications->ScheduleDailyRewardReadyNotifications(static_cast<double>(millisFromNow));
    scheduledAtMillis_ = fireAt;
}

void DailyRewardsInterface::setTimeTexts(const std::string& text) {
    if (Text* label = textTimeDue.get()) label->text = text;
    if (Text* label = timeLeftLabel.get()) label->text = text;
}

void DailyRewardsInterface::OnInitialize(bool error, const std::string&) {
    if (error) return;
    // UpdateUI has to run before the test below, which reads availableReward after the calendar's
    // check.
    UpdateUI();
    DailyRewards* calendar = dailyRewards.get();
    if (calendar && (calendar->keepOpen || calendar->availableReward > 0)) setShown(canvas.get(), true);
    SnapToReward();
    CheckTimeDifference();
}

void DailyRewardsInterface::OnRefreshed() {
    UpdateUI();
    CheckTimeDifference();
}

void DailyRewardsInterface::OnClaimPrize(int day) {
    DailyRewards* calendar = dailyRewards.get();
    const Reward* row = calendar ? calendar->GetReward(day) : nullptr;
    if (!row) return;
    setShown(panelReward.get(), true);
    if (Image* picture = imageReward.get()) picture->sprite = row->sprite;
    // A reward of 0 or less drops the number: 50 with unit "coins" gives "You got 50 coins!", 0
    // gives "You got coins!".
    if (Text* label = textReward.get())
        label->text = row->reward > 0 ? "You got " + std::to_string(row->reward) + " " + row->unit + "!"
                                      : "You got " + row->unit + "!";
}
