#pragma once

#include <memory>
#include <string>

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "services/AdEvent.hpp"
#include "services/AdNetwork.hpp"

class Button;
class RewardedAd;

// The rewarded ads the game shows: on the object tagged "vidmint" of every scene with the
// out-of-energy pop-up (and of the main menu, which has no watch button). Asked for an ad, it
// loads one, shows it the moment it arrives, and tells what happened (the out-of-energy pop-up
// listens): rewardEarned when the video ran to its end, then adClosed; or adUnavailable when no
// ad could be loaded. The two identifiers are the settings adAppId and adUnitId.
class VidmintController : public Component {
  public:
    static constexpr const char* kTag = "vidmint";
    static constexpr const char* kWatchButtonTag = "watchAdBtn";

    Ref<Button> btn;  // the pop-up's watch button (tag "watchAdBtn"); none on the main menu
    std::string idApp;
    std::string idReward;

    VidmintController();
    ~VidmintController() override;

    void start() override;
    void onDestroy() override;

    // Loads and shows a rewarded ad (the pop-up's watch button).
    void OnGetMorePointsClicked();
    // Loads an ad; ShowRewardAd() shows it once it is loaded.
    void RequestRewardAd();
    AdRequest AdRequestBuild() const { return {}; }
    void ShowRewardAd();

    // The ad's notices: loaded shows it, and the others fire the signals below.
    void HandleOnRewardedAdLoaded();
    void HandleOnAdRewarded(const AdReward& reward);
    void HandleOnRewardedAdClosed();
    void HandleRewardedAdFailedToLoad(const AdError& error);

    RewardedAd* rewardedAd() const { return rewardedAd_.get(); }

    Signal<> rewardEarned;
    Signal<> adClosed;
    Signal<> adUnavailable;

  private:
    void attachHandlers();
    void detachHandlers();
    void setButtonLabel(const std::string& text);

    std::unique_ptr<RewardedAd> rewardedAd_;
    AdEvent<>::HandlerId loaded_ = 0, closed_ = 0;
    AdEvent<const AdReward&>::HandlerId rewarded_ = 0;
    AdEvent<const AdError&>::HandlerId failed_ = 0;
    bool attached_ = false;
};
