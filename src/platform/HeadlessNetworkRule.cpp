/*
 * Builds the check that HttpService asks before sending; it reads the settings anew for each
 * request, through the captured reference.
 */
#include "platform/HeadlessNetworkRule.hpp"

#include "platform/Settings.hpp"

HttpService::Refusal HeadlessNetworkRule::from(const Settings& settings) {
    return [&settings](const HttpRequest::Options& options) { return refusalOf(settings, options.url); };
}

std::string HeadlessNetworkRule::refusalOf(const Settings& settings, const std::string& url) {
    for (const char* key : kServiceAddresses) {
        if (!settings.isGiven(key)) continue;
        const std::optional<std::string> address = settings.getString(key);
        // An empty address must be skipped: every url starts with the empty string, so it would
        // let all requests out.
        if (address && !address->empty() && url.starts_with(*address)) return {};
    }
    return "not sent: a headless run reaches only the service addresses its settings file gives "
           "(versionUrl, promoServiceUrl, connectivityUrl, timeServerUrl)";
}
