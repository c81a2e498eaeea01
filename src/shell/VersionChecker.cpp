#include "shell/VersionChecker.hpp"

#include <iostream>

#include "engine/PlantedFault.hpp"
#include "engine/Scene.hpp"
#include "platform/DesktopLauncher.hpp"
#include "platform/HttpService.hpp"
#include "platform/Settings.hpp"
#include "shell/MainMenuScript.hpp"

void VersionChecker::start() {
    if (GameObject* menu = scene().findWithTag(MainMenuScript::kTag))
        mainMenuManager = menu->getComponent<MainMenuScript>();
    CurVersion = FERROWIN_VERSION;
    URL = Settings::get().versionUrl();
    // No version document is set up for this install: there is nothing to compare with.
    if (URL.empty()) return;
    startRoutine(DownloadVersion(URL));
}

Routine VersionChecker::DownloadVersion(std::string url) {
    auto request = HttpService::Get(url);
    // The condition holds a plain pointer: g++ 12 destroys what a co_await's temporary captured
    // twice, which would drop the request's last reference early. `request` keeps it alive.
    const HttpRequest* pending = request.get();
    co_await WaitUntil{[pending] { return pending->isDone(); }};
    const std::optional<std::string> latest = latestVersion(request->response());
    if (!latest) {
        std::clog << "ERROR\n";
        co_return;
    }
    latsetVersion = *latest;
    CheckVersion();
}

std::optional<std::string> VersionChecker::latestVersion(const HttpResponse& response) {
    // A server's error page is not the version document, nor is a captive portal's login page
    // (an image, a script); any text is (hosts serve plain files as text/plain, text/html, ...).
    if (response.failed() || response.status >= 400 || !response.mediaType().starts_with("text/"))
        return std::nullopt;
    FERROWIN_PLANTED_FAULT(PlantedFault::holdsHash(response.body));
    return response.body;
}

bool VersionChecker::isUpdate(const std::string& current, const std::string& latest) {
    return current != latest;
}

void VersionChecker::CheckVersion() {
    std::clog << "VERSION " << CurVersion << " " << latsetVersion << "\n";
    if (isUpdate(CurVersion, latsetVersion)) setUpdateWindowStatus(true);
}

void VersionChecker::openVersionWindow() {
    setUpdateWindowStatus(true);
}

void VersionChecker::versionWindowStart() {
    setUpdateWindowStatus(true);
}

void VersionChecker::closeVersionWindow() {
    setUpdateWindowStatus(false);
}

void VersionChecker::OpenURL() {
    std::string problem;
    if (!DesktopLauncher::openUrl(Settings::get().storePageUrl(), &problem))
        std::clog << "version check: the store page was not opened: " << problem << "\n";
}

void VersionChecker::setUpdateWindowStatus(bool shown) {
    if (MainMenuScript* menu = mainMenuManager.get()) menu->setUpdateWindowStatus(shown);
}
