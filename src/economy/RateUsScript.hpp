#pragma once

#include <string>

#include "engine/Component.hpp"

// Opens the game's page in the app store, where five-star raters are sent. The pages are the
// store page setting (storePageUrl) unless the scene sets others.
class RateUsScript : public Component {
  public:
    RateUsScript();

    std::string ANDROID_RATE_URL;
    std::string APPLE_RATE_URL;

    // Plays "ButtonClick" and opens ANDROID_RATE_URL.
    void PressedRateButton();
};
