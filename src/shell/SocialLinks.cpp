/*
 * Passes the configured page address to the desktop launcher; on failure the page's name and the
 * reason go to the log, and the caller is not told.
 */
#include "shell/SocialLinks.hpp"

#include <iostream>
#include <string>

#include "platform/DesktopLauncher.hpp"
#include "platform/Settings.hpp"

namespace {
void open(const char* page, const std::string& url) {
    std::string problem;
    if (!DesktopLauncher::openUrl(url, &problem))
        std::clog << "main menu: the " << page << " page was not opened: " << problem << "\n";
}
}  // namespace

void SocialLinks::openFacebook() {
    open("Facebook", Settings::get().facebookPageUrl());
}

void SocialLinks::openInstagram() {
    open("Instagram", Settings::get().instagramPageUrl());
}
