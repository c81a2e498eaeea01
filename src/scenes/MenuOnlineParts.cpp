#include "scenes/MenuOnlineParts.hpp"

#include "art/Palette.hpp"
#include "art/UiTheme.hpp"
#include "economy/PromoRedemptionRetry.hpp"
#include "engine/Scene.hpp"
#include "platform/Settings.hpp"
#include "scenes/ScreenParts.hpp"
#include "services/AdNetwork.hpp"
#include "services/InternetCheckerScript.hpp"
#include "services/OnlineTimeScript.hpp"
#include "services/PromoCodeClient.hpp"
#include "shell/VersionChecker.hpp"
#include "ui/Image.hpp"
#include "ui/Text.hpp"

Text& MenuOnlineParts::networkTimeLine(Scene& scene, GameObject& card) {
    Image& pill = UiFactory::image(scene, "NetworkTime", card,
                                   {.anchor = ScreenParts::kBottom, .position = {0, -70}, .size = {640, 76}},
                                   UiTheme::well());
    Text& caption = UiFactory::text(scene, "Caption", pill.gameObject(), ScreenParts::at(185, 38, 330, 60),
                                    "Network time", 36.0f, Palette::InkSoft);
    caption.alignment = TextAnchor::MiddleLeft;
    // Whole seconds since 1970, once the time server has answered.
    Text& seconds = UiFactory::text(scene, "Seconds", pill.gameObject(), ScreenParts::at(470, 38, 300, 60),
                                    "--", 38.0f, Palette::Ink);
    seconds.bold = true;
    seconds.alignment = TextAnchor::MiddleRight;
    return seconds;
}

VersionChecker& MenuOnlineParts::addTo(Scene& scene, Text& networkTimeLabel) {
    GameObject& check = scene.createObject("InternetCheck");
    check.setTag("internetCheck");
    auto& checker = check.addComponent<InternetCheckerScript>();
    // Each answer from the network (not a request a headless run kept back) says whether ads can
    // come; the value is kept, so it holds in the scenes after the menu too. The built-in probe
    // address is a placeholder that never answers, so only a probe the settings name decides: the
    // ad network's stand-in needs no network of its own.
    if (Settings::get().isGiven("connectivityUrl"))
        checker.networkChecked.addListener(
            [](bool online) { AdNetwork::setConnectivityCheck([online] { return online; }); });

    // Redemptions whose answer never came are asked again, and their coins credited.
    GameObject& retry = scene.createObject("PromoRedemptionRetry");
    retry.addComponent<PromoCodeClient>();
    retry.addComponent<PromoRedemptionRetry>();

    scene.createObject("OnlineTime").addComponent<OnlineTimeScript>().label = &networkTimeLabel;
    return scene.createObject("VersionChecker").addComponent<VersionChecker>();
}
