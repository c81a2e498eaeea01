#pragma once

#include <optional>
#include <string>

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

class MainMenuScript;
struct HttpResponse;

// When the main menu opens, fetches the version document (the setting versionUrl): a plain-text
// document whose whole body is the latest release's version string. When that differs from the
// installed version in any way (a plain string comparison: an older version, or a trailing line
// break, differs too) it asks the main menu to show its update window (MainMenuScript's
// updateWindowStatus), which then also holds the rate-us window back. The update window's
// buttons close it or open the game's store page (the setting storePageUrl).
//
// The check is silent when it cannot be made: a failed request, an HTTP error status or an answer
// that is not text/plain logs "ERROR" and nothing else happens. There is no retry; the check
// runs again each time the menu's scene starts.
class VersionChecker : public Component {
  public:
    std::string URL;
    std::string CurVersion;
    std::string latsetVersion;
    Ref<MainMenuScript> mainMenuManager;  // found when the scene starts, by the tag "MainMenuManager"

    void CheckVersion();
    // The latest version an answer of the version document gives; nullopt when the answer is not
    // the document (a failed request, an HTTP error, not text/plain).
    static std::optional<std::string> latestVersion(const HttpResponse& response);
    // Whether `latest` asks for the update window: it differs from `current` in any way.
    static bool isUpdate(const std::string& current, const std::string& latest);
    // The first two show the update window, the third hides it; OpenURL() opens the store page.
    void openVersionWindow();
    void versionWindowStart();
    void closeVersionWindow();
    void OpenURL();

  protected:
    void start() override;

  private:
    Routine DownloadVersion(std::string url);
    void setUpdateWindowStatus(bool shown);
};
