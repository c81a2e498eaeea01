#pragma once

#include <memory>
#include <string>

#include "services/AdEvent.hpp"
#include "services/AdNetwork.hpp"

class RewardedAd;

// The ad SDK's older, shared rewarded-video object: one per process, loaded with a request and
// an ad unit, then shown. Its notices (loaded, failed, rewarded, closed) arrive like those of
// RewardedAd, on the main thread and never inside the call that caused them.
class RewardBasedVideoAd {
  public:
    // The shared object of the process.
    static RewardBasedVideoAd& Instance();

    // Each load starts a fresh ad; Show() plays a loaded one, nothing otherwise.
    void LoadAd(const AdRequest& request, const std::string& adUnitId);
    bool IsLoaded() const;
    void Show();

    AdEvent<> OnAdLoaded;
    AdEvent<const AdError&> OnAdFailedToLoad;
    AdEvent<const AdReward&> OnAdRewarded;
    AdEvent<> OnAdClosed;

  private:
    // Forgotten when the run ends (RunScopedState): a fresh process has no ad in hand and no handlers.
    static void forget();
    static const bool forgottenWithTheRun_;
    std::unique_ptr<RewardedAd> ad_;
};
