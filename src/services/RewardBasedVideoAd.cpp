/*
 * Puts one process-wide object in front of a RewardedAd that is replaced at each load. Handlers
 * attach to the shared events, so they stay in place from one load to the next, while IsLoaded and
 * Show act on the current ad and cope with there being none.
 */
#include "services/RewardBasedVideoAd.hpp"

#include "engine/RunScopedState.hpp"
#include "services/RewardedAd.hpp"

RewardBasedVideoAd& RewardBasedVideoAd::Instance() {
    static RewardBasedVideoAd shared;
    return shared;
}

void RewardBasedVideoAd::LoadAd(const AdRequest& request, const std::string& adUnitId) {
    // Each load is a fresh ad underneath; the shared object passes its notices on.
    ad_ = std::make_unique<RewardedAd>(adUnitId);
    // Forwarding is wired before the load is requested. Capturing this works because the shared
    // object is a static that outlives each ad.
    ad_->OnAdLoaded.add([this] { OnAdLoaded.fire(); });
    ad_->OnAdFailedToLoad.add([this](const AdError& error) { OnAdFailedToLoad.fire(error); });
    ad_->OnUserEarnedReward.add([this](const AdReward& reward) { OnAdRewarded.fire(reward); });
    ad_->OnAdClosed.add([this] { OnAdClosed.fire(); });
    ad_->LoadAd(request);
}

bool RewardBasedVideoAd::IsLoaded() const {
    return ad_ && ad_->IsLoaded();
}

void RewardBasedVideoAd::Show() {
    if (ad_) ad_->Show();
}

const bool RewardBasedVideoAd::forgottenWithTheRun_ = RunScopedState::forgetAtRunEnd([] { forget(); });

// Empties the shared object rather than replacing it, so references from Instance stay valid.
void RewardBasedVideoAd::forget() {
    RewardBasedVideoAd& shared = Instance();
    shared.ad_.reset();
    shared.OnAdLoaded.clear();
    shared.OnAdFailedToLoad.clear();
    shared.OnAdRewarded.clear();
    shared.OnAdClosed.clear();
}
