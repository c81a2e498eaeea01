#include "services/InternetCheckerScript.hpp"

#include <iostream>

#include "platform/HttpService.hpp"
#include "platform/Settings.hpp"

namespace {
// The last '/'-separated part of an address, which names the page in the log.
std::string lastSegment(const std::string& uri) {
    return uri.substr(uri.rfind('/') + 1);
}
}  // namespace

InternetCheckerScript::InternetCheckerScript() : uri(Settings::get().connectivityUrl()) {}

void InternetCheckerScript::start() {
    StartInternetCheck();
}

void InternetCheckerScript::StartInternetCheck() {
    startRoutine(checkInternetConnection());
}

void InternetCheckerScript::addListener(std::function<void()> listener) {
    finishedInternetCheck.addListener(std::move(listener));
}

void InternetCheckerScript::RemoveListener() {
    finishedInternetCheck.removeAllListeners();
}

Routine InternetCheckerScript::checkInternetConnection() {
    std::string pageText;
    // Only the first few KiB of the page are read: a long answer is as good an answer as a short one.
    HttpRequest::Options page;
    page.url = uri;
    page.keepBodyBytes = kMaxPageBytes;
    auto request = HttpService::request(std::move(page));
    // The condition holds a plain pointer: g++ 12 destroys what a co_await's temporary captured
    // twice, which would drop the request's last reference early. `request` keeps it alive.
    const HttpRequest* pending = request.get();
    co_await WaitUntil{[pending] { return pending->isDone(); }};
    const HttpResponse& response = request->response();
    const bool sent = !response.notSent;
    if (response.failed()) {
        std::clog << lastSegment(uri) << ": Error: " << response.error << "\n";
    } else {
        std::clog << lastSegment(uri) << ":\nReceived: " << response.body << "\n";
        pageText = response.body.substr(0, kPageTextLength);
    }
    request.reset();
    internetStatus = !pageText.empty();
    finishedInternetCheck.invoke();
    if (sent) networkChecked.invoke(internetStatus);
}
