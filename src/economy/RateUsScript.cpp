/*
 * The address is read from the settings at construction, so a scene can replace it before a press;
 * a failed opening is only logged.
 */
#include "economy/RateUsScript.hpp"

#include <iostream>

#include "platform/DesktopLauncher.hpp"
#include "platform/Settings.hpp"
#include "shell/SoundCue.hpp"

RateUsScript::RateUsScript() : ANDROID_RATE_URL(Settings::get().storePageUrl()) {}

void RateUsScript::PressedRateButton() {
    SoundCue::play("ButtonClick");
    std::string problem;
    if (!DesktopLauncher::openUrl(ANDROID_RATE_URL, &problem))
        std::clog << "rate us: the store page was not opened: " << problem << "\n";
}
