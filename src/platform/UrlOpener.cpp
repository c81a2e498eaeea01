/*
 * Checks an address's prefix, then logs it or passes it to the desktop.
 */
#include "platform/UrlOpener.hpp"

#include <iostream>

#include "platform/ExternalLauncher.hpp"

bool UrlOpener::OpenURL(const std::string& url, std::string* error) {
    if (!url.starts_with("https://") && !url.starts_with("http://")) {
        if (error) *error = "not a web address: \"" + url + "\"";
        return false;
    }
    // Stored before launching, so a failed launch is remembered too.
    lastOpened_ = url;
    if (!desktopIntegration_) {
        std::clog << "open: " << url << "\n";
        return true;
    }
    return ExternalLauncher::open(url, error);
}
