#pragma once

#include <string>

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "services/AdEvent.hpp"
#include "services/AdNetwork.hpp"

class Button;
class Text;

// The older rewarded-ad component: it initialises the ad network when its scene starts (the one
// place the game does) and offers a button that adds 50 to a points label for every watched ad,
// through the network's shared rewarded-video object. It has nothing to do with energy.
class vidmint : public Component {
  public:
    static constexpr int kPointsPerAd = 50;

    Ref<Button> BtnReward;  // set in the scene
    Ref<Text> TxtPoints;    // set in the scene: a decimal count
    std::string idApp;
    std::string idReward;

    void start() override;
    void onDestroy() override;

    // Loads an ad (the button waits meanwhile); a watched one adds kPointsPerAd to the label.
    void OnGetMorePointsClicked();
    void RequestRewardAd();
    AdRequest AdRequestBuild() const { return {}; }
    void ShowRewardAd();

    void HandleOnRewardedAdLoaded();
    void HandleOnAdRewarded(const AdReward& reward);
    void HandleOnRewardedAdClosed();
    // A load that fails gives the button back, as a close does.
    void HandleOnRewardedAdFailedToLoad(const AdError& error);

  private:
    void attachHandlers();
    void detachHandlers();
    void setButtonLabel(const std::string& text);

    AdEvent<>::HandlerId loaded_ = 0, closed_ = 0;
    AdEvent<const AdReward&>::HandlerId rewarded_ = 0;
    AdEvent<const AdError&>::HandlerId failed_ = 0;
    bool attached_ = false;
};
