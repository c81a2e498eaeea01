#pragma once

// The maker's social pages (the settings facebookPageUrl and instagramPageUrl), opened in the
// system browser. Shared by the main menu and its notice.
class SocialLinks {
  public:
    SocialLinks() = delete;

    // Opens the game's page (a setting) in the browser.
    static void openFacebook();
    static void openInstagram();
};
