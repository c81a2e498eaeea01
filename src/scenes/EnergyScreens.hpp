#pragma once

#include <string>

#include "render/Color.hpp"
#include "ui/UiFactory.hpp"

class EnergyManagerScript;
class GameObject;
class Scene;
class Button;
class VidmintController;

// The energy screens of a scene: the energy meter (the tappable counter "CurrentEnergy" tagged
// "currenteneregylabel" and the time-left readout "TimLeft (1)" tagged "eneregytimeleftlabel"),
// the object "EnergyManager" that keeps them current, the ad controller ("vidmint") and the
// out-of-energy pop-up ("NoEneregyPopUp").
//
// Pop-up parts (under "NoEneregyPopUp/Container"): "Close", "NoEnergyTitle", "WatchAdBtn" (tag
// "watchAdBtn", label first), "Loading", "RewardTitle", "RewardImage", "ClaimBtn", "ErrorTitle",
// "ErrorCloseBtn", and with the meter "Meter".
class EnergyScreens {
  public:
    struct PopUpOptions {
        bool isFromLevel = false;
        bool withMeter = false;  // the meter inside the pop-up (a level shows it nowhere else)
    };

    static GameObject& noEnergyPopUp(Scene& scene, GameObject& canvas, PopUpOptions options);
    // The back key presses the pop-up's close button while it is open.
    static void closeOnBack(Scene& scene, GameObject& popUp, Button& close);
    // The meter in its pill of `backing`, centred at `place`; the readout hangs under it.
    static GameObject& meter(Scene& scene, GameObject& parent, const UiPlace& place,
                             Color backing = kOverSkyBacking);
    static constexpr Color kOverSkyBacking{0.30f, 0.12f, 0.10f,
                                           0.62f};  // white figures on it reach 4.5:1 over the sky
    static EnergyManagerScript& addEnergyManager(Scene& scene);
    static VidmintController& addAdController(Scene& scene);

    static constexpr const char* kPopUpName = "NoEneregyPopUp";
};
