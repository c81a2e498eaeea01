#include "platform/DesktopNotifier.hpp"

// The browser build: no desktop notification service, so every notification is shown in the game.
DesktopNotifier::~DesktopNotifier() = default;

bool DesktopNotifier::show(int, const std::string&, const std::string&) {
    return false;
}

void DesktopNotifier::closeAll() {}
