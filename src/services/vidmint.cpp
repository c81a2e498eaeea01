/*
 * Drives a points button through the rewarded-video object that RewardBasedVideoAd::Instance()
 * shares. A click locks the button and loads an ad, the loaded notice shows it, a reward raises
 * the number in the label, and a close or a failed load unlocks the button and detaches the
 * handlers. The label's text is itself the count: no separate number is kept here.
 */
#include "services/vidmint.hpp"

#include <charconv>
#include <cstdint>
#include <iostream>

#include "platform/Settings.hpp"
#include "services/RewardBasedVideoAd.hpp"
#include "ui/Button.hpp"
#include "ui/Text.hpp"

void vidmint::start() {
    idApp = Settings::get().adAppId();
    idReward = Settings::get().adUnitId();
    AdNetwork::Initialize(idApp, [] {});
}

// The video object is shared and not owned by this component, so its handlers have to be taken off
// explicitly.
void vidmint::onDestroy() {
    detachHandlers();
}

void vidmint::OnGetMorePointsClicked() {
    if (Button* button = BtnReward.get()) button->interactable = false;
    setButtonLabel("Loading...");
    RequestRewardAd();
}

void vidmint::RequestRewardAd() {
    RewardBasedVideoAd::Instance().LoadAd(AdRequestBuild(), idReward);
    attachHandlers();
}

void vidmint::ShowRewardAd() {
    if (RewardBasedVideoAd::Instance().IsLoaded()) RewardBasedVideoAd::Instance().Show();
}

void vidmint::HandleOnRewardedAdLoaded() {
    ShowRewardAd();
}

// Parses the label, adds kPointsPerAd and writes it back: "120" becomes "170". The whole text must
// be a number, so "", "12a" and " 5" are refused and left as they are. The largest count accepted
// is 2147483597, which becomes exactly INT32_MAX; testing before adding avoids signed overflow.
void vidmint::HandleOnAdRewarded(const AdReward&) {
    Text* points = TxtPoints.get();
    if (!points) return;
    int value = 0;
    const std::string& text = points->text;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A label that is not a decimal count cannot be increased; nor can one at the top of the range.
    if (error != std::errc() || end != text.data() + text.size() || value > INT32_MAX - kPointsPerAd) {
        std::clog << "ads: the points label \"" << text << "\" is not a count that can take " << kPointsPerAd
                  << " more\n";
        return;
    }
    points->text = std::to_string(value + kPointsPerAd);
}

void vidmint::HandleOnRewardedAdClosed() {
    if (Button* button = BtnReward.get()) button->interactable = true;
    setButtonLabel("More Points");
    detachHandlers();
}

// Takes the close path, since after a failed load no close would follow to unlock the button.
void vidmint::HandleOnRewardedAdFailedToLoad(const AdError& error) {
    std::clog << "ads: no rewarded video: " << error.message << "\n";
    HandleOnRewardedAdClosed();
}

void vidmint::attachHandlers() {
    // Without this check, two requests before a close would register two reward handlers, and one
    // watched ad would add 100 instead of 50.
    if (attached_) return;
    Ref<vidmint> self(this);
    RewardBasedVideoAd& ads = RewardBasedVideoAd::Instance();
    loaded_ = ads.OnAdLoaded.add([self] {
        if (self) self->HandleOnRewardedAdLoaded();
    });
    rewarded_ = ads.OnAdRewarded.add([self](const AdReward& reward) {
        if (self) self->HandleOnAdRewarded(reward);
    });
    closed_ = ads.OnAdClosed.add([self] {
        if (self) self->HandleOnRewardedAdClosed();
    });
    failed_ = ads.OnAdFailedToLoad.add([self](const AdError& error) {
        if (self) self->HandleOnRewardedAdFailedToLoad(error);
    });
    attached_ = true;
}

void vidmint::detachHandlers() {
    if (!attached_) return;
    RewardBasedVideoAd& ads = RewardBasedVideoAd::Instance();
    ads.OnAdLoaded.remove(loaded_);
    ads.OnAdRewarded.remove(rewarded_);
    ads.OnAdClosed.remove(closed_);
    ads.OnAdFailedToLoad.remove(failed_);
    attached_ = false;
}

void vidmint::setButtonLabel(const std::string& text) {
    if (Button* button = BtnReward.get())
        if (Text* label = button->gameObject().getComponentInChildren<Text>(true)) label->text = text;
}
