#pragma once

#include <memory>
#include <string>

#include "services/AdEvent.hpp"
#include "services/AdNetwork.hpp"

// One rewarded ad of an ad unit, as the ad SDK offers it: load it, then show it once it is
// loaded; the notices tell what happened. They are delivered on the main thread, in the frame
// loop, never inside the call that caused them (handlers attached right after LoadAd still hear
// a load that fails at once). The order for a shown ad is opening, then the reward (only when the
// video ran to its end), then closed.
//
// An object serves one load and one showing; after it closed, the game makes a fresh one.
// Destroying it drops whatever it still had pending.
class RewardedAd {
  public:
    enum class Phase { Idle, Loading, Loaded, Showing, Closed, Failed };

    // Everything the network side needs of an ad; it outlives the object while a notice is
    // being delivered.
    struct State {
        std::string adUnitId;
        Phase phase = Phase::Idle;
        AdEvent<> OnAdLoaded;
        AdEvent<const AdError&> OnAdFailedToLoad;
        AdEvent<> OnAdOpening;
        AdEvent<const AdReward&> OnUserEarnedReward;
        AdEvent<> OnAdClosed;
    };

    explicit RewardedAd(std::string adUnitId);
    ~RewardedAd();
    RewardedAd(const RewardedAd&) = delete;
    RewardedAd& operator=(const RewardedAd&) = delete;

    // Asks the network for an ad; nothing while one is loading or showing.
    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return state_->phase == Phase::Loaded; }
    // Plays the loaded ad over the whole screen; does nothing unless it is loaded.
    void Show();

    Phase phase() const { return state_->phase; }
    const std::string& adUnitId() const { return state_->adUnitId; }

  private:
    std::shared_ptr<State> state_;

  public:
    AdEvent<>& OnAdLoaded;
    AdEvent<const AdError&>& OnAdFailedToLoad;
    AdEvent<>& OnAdOpening;
    AdEvent<const AdReward&>& OnUserEarnedReward;
    AdEvent<>& OnAdClosed;
};
