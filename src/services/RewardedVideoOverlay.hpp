#pragma once

#include <memory>
#include <string>

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "services/RewardedAd.hpp"

class AdNetworkStandIn;
class AdVideoGraphic;
class Button;
class GameObject;
class Image;
class Scene;
class Text;

// The stand-in ad playing: a full-screen overlay ("RewardedVideo", above every screen of the
// game) with the video, a countdown to the reward, a progress bar and a close button. The reward
// is earned when the countdown reaches zero; closing before that earns nothing. Real time drives
// it, so it plays while a level is frozen.
class RewardedVideoOverlay : public Component {
  public:
    static constexpr const char* kObjectName = "RewardedVideo";
    static constexpr int kSortingOrder = 900;

    // Builds the overlay in `scene` for the ad `network` shows now.
    static RewardedVideoOverlay& open(Scene& scene, AdNetworkStandIn& network);

    double secondsWatched() const { return watched_; }
    bool rewardEarned() const { return rewarded_; }
    // "Reward in 12", then "Reward earned!".
    static std::string countdownText(double secondsLeft);

    void update() override;
    // Closes the overlay (once) and tells the network, earned or not.
    void onClose();

  private:
    Ref<AdNetworkStandIn> network_;
    std::weak_ptr<RewardedAd::State> ad_;
    Ref<AdVideoGraphic> video_;
    Ref<Text> countdown_;
    Ref<Image> progress_;
    Ref<GameObject> rewardBanner_;
    Ref<Button> closeButton_;
    double watched_ = 0.0;
    bool rewarded_ = false;
    bool closed_ = false;
};
