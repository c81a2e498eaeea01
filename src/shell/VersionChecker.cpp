#include "shell/VersionChecker.hpp"

#include <iostream>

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
    startRoutine(DownloadVersion(URL));
}

Routine VersionChecker::DownloadVersion(std::string url) {
    auto request = HttpService::Get(url);
    // The condition holds a plain pointer: g++ 12 destroys what a co_await's temporary captured
    // twice, which would drop the request's last reference early. `request` keeps it alive.
    const HttpRequest* pending = request.get();
    co_await WaitUntil{[pending] { return pending->isDone(); }};
    const HttpResponse& response = request->response();
    // A server's error page or a captive portal's login page is not the version document.
    if (response.failed() || response.status >= 400 || response.mediaType() != "text/plain") {
        std::clog << "ERROR\n";
        co_return;
    }
    latsetVersion = response.body;
    CheckVersion();
}

void VersionChecker::CheckVersion() {
    std::clog << "VERSION " << CurVersion << " " << latsetVersion << "\n";
    if (CurVersion != latsetVersion) setUpdateWindowStatus(true);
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
