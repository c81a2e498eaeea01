/*
 * A thin handle over a shared State: it checks the phase, then passes that State to the ad
 * network.
 */
#include "services/RewardedAd.hpp"

#include "services/AdNetworkStandIn.hpp"

// The event references bind into *state_, so state_ must stay declared before them; members are
// initialised in declaration order.
RewardedAd::RewardedAd(std::string adUnitId)
    : state_(std::make_shared<State>()),
      OnAdLoaded(state_->OnAdLoaded),
      OnAdFailedToLoad(state_->OnAdFailedToLoad),
      OnAdOpening(state_->OnAdOpening),
      OnUserEarnedReward(state_->OnUserEarnedReward),
      OnAdClosed(state_->OnAdClosed) {
    state_->adUnitId = std::move(adUnitId);
}

RewardedAd::~RewardedAd() = default;

void RewardedAd::LoadAd(const AdRequest&) {
    // A load under way or an ad on screen is left alone; from the other phases a new load starts.
    if (state_->phase == Phase::Loading || state_->phase == Phase::Showing) return;
    state_->phase = Phase::Loading;
    if (AdNetworkStandIn* network = AdNetworkStandIn::ensure()) network->requestLoad(state_);
}

void RewardedAd::Show() {
    if (state_->phase != Phase::Loaded) return;
    if (AdNetworkStandIn* network = AdNetworkStandIn::ensure()) network->show(state_);
}
