#include "services/AdNetwork.hpp"

#include <cctype>
#include <iostream>

#include "engine/RunScopedState.hpp"
#include "platform/Settings.hpp"
#include "services/AdNetworkStandIn.hpp"

namespace {
bool digits(std::string_view text, size_t count) {
    if (text.size() != count) return false;
    for (const char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// Splits at the first separator, so a second one lands in the last part and fails its digit check.
bool isIdentifier(std::string_view id, char separator) {
    constexpr std::string_view kPrefix = "ca-app-pub-";
    if (!id.starts_with(kPrefix)) return false;
    id.remove_prefix(kPrefix.size());
    const size_t split = id.find(separator);
    return split != std::string_view::npos && digits(id.substr(0, split), 16) &&
           digits(id.substr(split + 1), 10);
}
}  // namespace

// A malformed app id is only logged; initialisation still goes ahead. With no engine there is no
// queue, so the completion runs before this returns.
void AdNetwork::Initialize(const std::string& appId, std::function<void()> onComplete) {
    if (!isAppId(appId)) std::clog << "ads: the app id \"" << appId << "\" is not an ad network app id\n";
    initialized_ = true;
    appId_ = appId;
    if (!onComplete) return;
    if (AdNetworkStandIn* network = AdNetworkStandIn::ensure())
        network->post(std::move(onComplete));
    else
        onComplete();
}

// A failing connectivity check wins. A passing one does not override the setting: "offline" still
// gives Offline. Values other than the two named count as Online.
AdNetwork::Availability AdNetwork::availability() {
    if (connectivity_ && !connectivity_()) return Availability::Offline;
    const std::string& setting = Settings::get().adNetwork();
    if (setting == "offline") return Availability::Offline;
    if (setting == "noFill") return Availability::NoFill;
    return Availability::Online;
}

bool AdNetwork::isAppId(std::string_view id) {
    return isIdentifier(id, '~');
}

bool AdNetwork::isAdUnitId(std::string_view id) {
    return isIdentifier(id, '/');
}

const bool AdNetwork::forgottenWithTheRun_ = RunScopedState::forgetAtRunEnd([] { forget(); });

void AdNetwork::forget() {
    initialized_ = false;
    appId_.clear();
    connectivity_ = nullptr;
}
