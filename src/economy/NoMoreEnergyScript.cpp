/*
 * Runs the out-of-energy pop-up, which offers a unit of energy for watching an ad. start binds the
 * buttons, subscribes to the ad controller and hides the reward, error and loading parts. A click
 * on the watch button hands over to the controller, whose answer picks the next view: the reward,
 * the error, or the opening one when the ad closed with gotReward still false. Claiming and
 * closing both end in closePopUp.
 */
#include "economy/NoMoreEnergyScript.hpp"

#include "core/Analytics.hpp"
#include "economy/EnergyManagerScript.hpp"
#include "engine/Scene.hpp"
#include "level/LevelManagerScript.hpp"
#include "services/VidmintController.hpp"
#include "shell/AudioManager.hpp"
#include "shell/levelSelectionManagerScript.hpp"
#include "ui/Button.hpp"
#include "ui/Image.hpp"

namespace {
void show(GameObject* object, bool shown) {
    // setActive is called only on a real change, so repeating a state that already holds does not
    // switch the object again.
    if (object && object->activeSelf() != shown) object->setActive(shown);
}
void show(Component* component, bool shown) {
    if (component) show(&component->gameObject(), shown);
}

template <class Handler>
void bind(const Ref<Button>& button, Ref<NoMoreEnergyScript> self, Handler handler) {
    if (Button* b = button.get())
        b->onClick.AddListener([self, handler] {
            // The listener goes through the Ref, so a click that comes after the pop-up is gone
            // does nothing.
            if (NoMoreEnergyScript* popUp = self.get()) (popUp->*handler)();
        });
}
}  // namespace

void NoMoreEnergyScript::start() {
    Ref<NoMoreEnergyScript> self(this);
    bind(closeBtn, self, &NoMoreEnergyScript::onCloseClick);
    bind(errorCloseBtn, self, &NoMoreEnergyScript::onCloseClick);
    bind(watchAdBtn, self, &NoMoreEnergyScript::onWatchAdClick);
    bind(claimRewardBtn, self, &NoMoreEnergyScript::onClaimedClicked);
    if (GameObject* controller = scene().findWithTag(VidmintController::kTag))
        vidmintController = controller->getComponent<VidmintController>();
    // listenToAds returns without subscribing when vidmintController is unset, so the lookup above
    // has to come first.
    listenToAds(self);
    show(rewardTitle.get(), false);
    show(claimRewardBtn.get(), false);
    show(rewardImage.get(), false);
    show(errorTitle.get(), false);
    show(errorCloseBtn.get(), false);
    show(loadingText.get(), false);
}

void NoMoreEnergyScript::listenToAds(Ref<NoMoreEnergyScript> self) {
    VidmintController* ads = vidmintController.get();
    if (!ads) return;
    // Heard while the pop-up shows, as the ad's answers are meant for it.
    auto when = [self](void (NoMoreEnergyScript::*react)()) {
        return [self, react] {
            // activeInHierarchy is also false when a parent is hidden, so answers arriving then
            // are dropped, not kept for later.
            if (NoMoreEnergyScript* popUp = self.get(); popUp && popUp->gameObject().activeInHierarchy())
                (popUp->*react)();
        };
    };
    ads->rewardEarned.add(when(&NoMoreEnergyScript::onUserGotReward));
    ads->adClosed.add(when(&NoMoreEnergyScript::onAdClosed));
    ads->adUnavailable.add(when(&NoMoreEnergyScript::onAdNotAvilable));
}

void NoMoreEnergyScript::onWatchAdClick() {
    AudioManager::PlayCue("ButtonClick");
    Analytics::CustomEvent("WatchAdClicked");
    if (Button* watch = watchAdBtn.get()) watch->interactable = false;
    show(noEnergyTitle.get(), false);
    if (VidmintController* controller = vidmintController.get()) controller->OnGetMorePointsClicked();
    show(loadingText.get(), true);
    show(watchAdBtn.get(), false);
    show(closeBtn.get(), false);
}

void NoMoreEnergyScript::onUserGotReward() {
    gotReward = true;
    // When the closing is heard before the reward, onAdClosed has already put these back, so they
    // are hidden again here.
    show(watchAdBtn.get(), false);
    show(noEnergyTitle.get(), false);
    show(closeBtn.get(), false);
    show(rewardTitle.get(), true);
    show(claimRewardBtn.get(), true);
    show(rewardImage.get(), true);
}

void NoMoreEnergyScript::onAdClosed() {
    show(loadingText.get(), false);
    // After an earned reward only the loading text goes; the claim button stays the way out.
    if (gotReward) return;
    show(watchAdBtn.get(), true);
    show(noEnergyTitle.get(), true);
    show(closeBtn.get(), true);
}

void NoMoreEnergyScript::onAdNotAvilable() {
    show(loadingText.get(), false);
    show(noEnergyTitle.get(), false);
    show(watchAdBtn.get(), false);
    show(closeBtn.get(), false);
    show(errorTitle.get(), true);
    show(errorCloseBtn.get(), true);
}

void NoMoreEnergyScript::onClaimedClicked() {
    AudioManager::PlayCue("Claim");
    // The unit is added through the energy manager of this scene. Without one nothing is added,
    // yet the pop-up still closes.
    if (GameObject* manager = scene().findWithTag(EnergyManagerScript::kTag))
        if (EnergyManagerScript* energy = manager->getComponent<EnergyManagerScript>())
            energy->AddEnergyButtonClicked();
    closePopUp();
}

void NoMoreEnergyScript::onCloseClick() {
    Analytics::CustomEvent("CloseWatchAdClicked");
    AudioManager::PlayCue("ExitButtonClick");
    closePopUp();
}

// Does not hide the pop-up itself: it reports the status to the manager of the screen it was
// opened from, chosen by isFromLevel. When that manager is not found, nothing happens.
void NoMoreEnergyScript::closePopUp() {
    if (isFromLevel) {
        if (GameObject* owner = scene().findWithTag("LevelManager"))
            if (LevelManagerScript* manager = owner->getComponent<LevelManagerScript>())
                manager->setNoMoreEneregyStatus(false);
        return;
    }
    if (GameObject* owner = scene().findWithTag(levelSelectionManagerScript::kTag))
        if (levelSelectionManagerScript* manager = owner->getComponent<levelSelectionManagerScript>())
            manager->setNoMoreEneregyStatus(false);
}
