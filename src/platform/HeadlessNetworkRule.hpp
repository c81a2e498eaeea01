#pragma once

#include <array>
#include <string>

#include "platform/HttpService.hpp"

class Settings;

// What a headless run may fetch. The built-in addresses are public sites (the network time, the
// connectivity probe), and a headless frame waits for every answer (HttpService::Delivery::
// NextFrame): a run would depend on the machine's network, and one whose name server does not
// answer would hold every visit of the main menu for the connect time-out. So a headless run sends only
// requests to the service addresses the settings file gives explicitly (a loopback server, make serve-dev);
// any other request fails at once, in the same frame an answer would have come, and the run goes on exactly
// as with no network.
class HeadlessNetworkRule {
  public:
    // The settings whose addresses the game fetches.
    static constexpr std::array<const char*, 4> kServiceAddresses = {"versionUrl", "promoServiceUrl",
                                                                     "connectivityUrl", "timeServerUrl"};

    // Sends a request whose address starts with one of the given service addresses; refuses the
    // rest with a reason naming the settings. `settings` must outlive the rule.
    static HttpService::Refusal from(const Settings& settings);
    // Why `url` is refused under `settings`; empty when it may go out.
    static std::string refusalOf(const Settings& settings, const std::string& url);
};
