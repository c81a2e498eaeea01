/*
 * Fills the label once at start, from the same FERROWIN_VERSION that VersionChecker compares.
 */
#include "shell/VersionLabelScript.hpp"

#include "ui/Text.hpp"

std::string VersionLabelScript::versionText() {
    return std::string("Version: ") + FERROWIN_VERSION;
}

void VersionLabelScript::start() {
    if (Text* label = versionLabel.get()) label->text = versionText();
}
