/*
 * Fills one calendar cell with its day, reward text and picture, then colours it and switches its
 * marks by state. Initialize writes what stays the same for a day, Refresh what depends on the
 * state. Each widget is optional and skipped when absent.
 */
#include "economy/DailyRewardUI.hpp"

#include "engine/GameObject.hpp"
#include "ui/Image.hpp"
#include "ui/Text.hpp"

namespace {
void setShown(GameObject* mark, bool shown) {
    if (mark) mark->setActive(shown);
}
}  // namespace

void DailyRewardUI::takeUnclaimedColour() {
    if (colourTaken_) return;
    // Set on the first call, because a later one could read a background that Refresh has already
    // tinted.
    colourTaken_ = true;
    if (Image* background = imageRewardBackground.get()) colorUnclaimed = background->color;
}

void DailyRewardUI::Initialize() {
    if (Text* label = textDay.get()) label->text = "Day " + std::to_string(day);
    if (Text* label = textReward.get()) {
        // An amount of 0 shows the unit alone; 100 Coins reads "100 Coins" with showRewardName and
        // "100" without.
        if (reward.reward < 1)
            label->text = reward.unit;
        else if (showRewardName)
            label->text = std::to_string(reward.reward) + " " + reward.unit;
        else
            label->text = std::to_string(reward.reward);
    }
    if (Image* picture = imageReward.get()) picture->sprite = reward.sprite;
}

void DailyRewardUI::Refresh() {
    takeUnclaimedColour();
    const bool available = state == DailyRewardState::UNCLAIMED_AVAILABLE;
    const bool claimed = state == DailyRewardState::CLAIMED;
    if (Image* background = imageRewardBackground.get())
        background->color = available || claimed ? colorClaim : colorUnclaimed;
    // A claimed day's picture fades behind its tick.
    if (Image* picture = imageReward.get())
        picture->color = claimed ? Colors::White.withAlpha(0.45f) : Colors::White;
    setShown(claimedMark.get(), claimed);
    setShown(todayMark.get(), available);
    setShown(lockedMark.get(), state == DailyRewardState::UNCLAIMED_UNAVAILABLE);
}
