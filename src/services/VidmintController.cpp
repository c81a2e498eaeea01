/*
 * Runs one rewarded ad at a time for a watch button: a click locks the button and requests a load,
 * the loaded notice shows the ad, and the closed notice unlocks the button and puts a fresh ad
 * object in place for the next click. The handler ids and attached_ always refer to the current ad
 * object, so they must be cleared before it is replaced. Listeners learn the outcome through the
 * three signals.
 */
#include "services/VidmintController.hpp"

#include <iostream>

#include "engine/Scene.hpp"
#include "platform/Settings.hpp"
#include "services/RewardedAd.hpp"
#include "ui/Button.hpp"
#include "ui/Text.hpp"

// Defined here, where RewardedAd is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
VidmintController::VidmintController() = default;
VidmintController::~VidmintController() = default;

void VidmintController::start() {
    idApp = Settings::get().adAppId();
    idReward = Settings::get().adUnitId();
    rewardedAd_ = std::make_unique<RewardedAd>(idReward);
    // btn stays unset on the main menu or when no object has the tag; each use of it checks for
    // that.
    if (scene().name() != "MainMenu")
        if (GameObject* watch = scene().findWithTag(kWatchButtonTag)) btn = watch->getComponent<Button>();
}

void VidmintController::onDestroy() {
    detachHandlers();
}

void VidmintController::OnGetMorePointsClicked() {
    std::clog << "CLICKED WATCH\n";
    if (Button* watch = btn.get()) watch->interactable = false;
    setButtonLabel("Loading...");
    RequestRewardAd();
}

void VidmintController::RequestRewardAd() {
    if (!rewardedAd_) return;
    rewardedAd_->LoadAd(AdRequestBuild());
    attachHandlers();
}

void VidmintController::ShowRewardAd() {
    if (rewardedAd_ && rewardedAd_->IsLoaded()) rewardedAd_->Show();
}

void VidmintController::HandleOnRewardedAdLoaded() {
    ShowRewardAd();
}

// The reward's contents are ignored: the signal says only that one was earned, and its listeners
// decide what it is worth.
void VidmintController::HandleOnAdRewarded(const AdReward&) {
    rewardEarned.fire();
}

void VidmintController::HandleOnRewardedAdClosed() {
    adClosed.fire();
    if (Button* watch = btn.get()) watch->interactable = true;
    setButtonLabel("Watch Ad");
    // Detach first: the ids belong to the old ad's events, and attached_ must be false for the
    // next request to connect to the new ad.
    detachHandlers();
    rewardedAd_ = std::make_unique<RewardedAd>(idReward);
}

void VidmintController::HandleRewardedAdFailedToLoad(const AdError& error) {
    std::clog << "ads: no rewarded ad: " << error.message << "\n";
    adUnavailable.fire();
}

void VidmintController::attachHandlers() {
    // Attached once per ad object: a second request on an ad whose load failed would otherwise
    // hear every notice twice.
    if (attached_ || !rewardedAd_) return;
    // The handlers hold a Ref, not a bare `this`, and check it on every notice, so one that comes
    // after the component is gone does nothing.
    Ref<VidmintController> self(this);
    loaded_ = rewardedAd_->OnAdLoaded.add([self] {
        if (self) self->HandleOnRewardedAdLoaded();
    });
    rewarded_ = rewardedAd_->OnUserEarnedReward.add([self](const AdReward& reward) {
        if (self) self->HandleOnAdRewarded(reward);
    });
    closed_ = rewardedAd_->OnAdClosed.add([self] {
        if (self) self->HandleOnRewardedAdClosed();
    });
    failed_ = rewardedAd_->OnAdFailedToLoad.add([self](const AdError& error) {
        if (self) self->HandleRewardedAdFailedToLoad(error);
    });
    attached_ = true;
}

void VidmintController::detachHandlers() {
    if (!attached_ || !rewardedAd_) return;
    rewardedAd_->OnAdLoaded.remove(loaded_);
    rewardedAd_->OnUserEarnedReward.remove(rewarded_);
    rewardedAd_->OnAdClosed.remove(closed_);
    rewardedAd_->OnAdFailedToLoad.remove(failed_);
    attached_ = false;
}

void VidmintController::setButtonLabel(const std::string& text) {
    if (Button* watch = btn.get())
        if (Text* label = watch->gameObject().getComponentInChildren<Text>(true)) label->text = text;
}
