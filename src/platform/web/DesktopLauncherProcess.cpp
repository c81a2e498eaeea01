// The browser build's opener: a web address opens in a new tab, without access back to the game's
// page (noopener); there are no programs to start and no files to show.
#include <emscripten.h>

#include "platform/DesktopLauncher.hpp"

bool DesktopLauncher::launch(const std::string& target, std::string* error) {
    lastRequest_ = target;
    if (!enabled_) return true;
    if (!isWebAddress(target)) {
        if (error) *error = "a browser opens only web addresses";
        return false;
    }
    // The address goes to the page as a string argument, never as script text.
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, target.c_str());
    return true;
}

std::optional<int> DesktopLauncher::runToEnd(const std::string&, std::string* error) {
    if (error) *error = "a browser starts no programs";
    return std::nullopt;
}
