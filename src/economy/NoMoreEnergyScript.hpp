#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

class Button;
class GameObject;
class Image;
class VidmintController;

// The out-of-energy pop-up (on the object tagged "NoEneregyPopUp"): it offers one unit of energy
// for watching a rewarded video. Its owner (the level manager in a level, the level selection
// manager on the level list) shows and hides it through its own flag showNoEneregyPopUp; the pop-up
// clears that flag when it closes.
//
// The views are arranged once, when the pop-up first starts; hiding and showing it again keeps
// them as they were left. The ad controller (tag "vidmint") delivers onUserGotReward,
// onAdClosed and onAdNotAvilable.
class NoMoreEnergyScript : public Component {
  public:
    static constexpr const char* kTag = "NoEneregyPopUp";

    bool isFromLevel = false;  // in a level scene rather than on level selection

    Ref<Button> closeBtn;
    Ref<Button> watchAdBtn;
    Ref<Button> claimRewardBtn;
    Ref<Button> errorCloseBtn;
    Ref<GameObject> noEnergyTitle;
    Ref<GameObject> rewardTitle;
    Ref<GameObject> errorTitle;
    Ref<Image> rewardImage;
    Ref<GameObject> loadingText;
    Ref<VidmintController> vidmintController;  // found at start by the tag "vidmint"

    bool gotReward = false;  // an ad was watched to the end here; never cleared

    void start() override;

    // Watch starts the rewarded video; claim grants one energy and closes the pop-up.
    void onWatchAdClick();
    void onCloseClick();
    void onClaimedClicked();

    // Notices of the ad controller.
    void onUserGotReward();
    void onAdClosed();
    // The error page, with its close button only.
    void onAdNotAvilable();

  private:
    // Hears the ad controller's answers (a reward, the ad closed, no ad) while the pop-up shows.
    void listenToAds(Ref<NoMoreEnergyScript> self);
    // Clears the owner's flag: the level manager's in a level, the level selection manager's else.
    void closePopUp();
};
