#pragma once

#include <optional>
#include <string>

// Opens a web address in the player's browser: the store page, the maker's pages. Only http and
// https addresses are opened. With desktop integration on (the windowed game) the address goes to
// the desktop (ExternalLauncher); off, as in headless runs and tests, nothing outside the process is
// started and the address is only logged. Either way lastOpened() remembers it.
class UrlOpener {
  public:
    // False with a reason when the address is not an http(s) address or could not be opened.
    static bool OpenURL(const std::string& url, std::string* error = nullptr);

    static void setDesktopIntegration(bool enabled) { desktopIntegration_ = enabled; }
    static bool desktopIntegration() { return desktopIntegration_; }
    // The latest address OpenURL accepted in this process.
    static const std::optional<std::string>& lastOpened() { return lastOpened_; }
    static void forgetLastOpened() { lastOpened_.reset(); }

  private:
    static inline bool desktopIntegration_ = false;
    static inline std::optional<std::string> lastOpened_;
};
