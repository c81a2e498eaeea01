/*
 * Fetches a web server's idea of the current time with a HEAD request and puts it on a label. At
 * scene start the script asks once; the reply comes back through a callback as seconds or as
 * nullopt, and nullopt leaves the label alone.
 */
#include "services/OnlineTimeScript.hpp"

#include <algorithm>
#include <iostream>

#include "platform/HttpDate.hpp"
#include "platform/HttpService.hpp"
#include "platform/Settings.hpp"
#include "ui/Text.hpp"

OnlineTimeScript::OnlineTimeScript() : uri(Settings::get().timeServerUrl()) {}

void OnlineTimeScript::start() {
    // The reply may come after this component is gone, so the callback holds a Ref and checks it
    // before touching the label.
    GetNetTime([self = Ref<OnlineTimeScript>(this)](std::optional<double> seconds) {
        OnlineTimeScript* script = self.get();
        if (!script || !seconds || !script->label) return;
        // The cast drops the decimals: to_string on the double 1700000000 would give
        // "1700000000.000000".
        script->label->text = std::to_string(static_cast<long long>(*seconds));
    });
}

void OnlineTimeScript::GetNetTime(std::function<void(std::optional<double>)> done) {
    // Finished requests are dropped here, at the next call, while those still running stay held.
    std::erase_if(requests_, [](const auto& request) { return request->isDone(); });
    // Only the header is needed, so the body is not asked for.
    auto request = HttpService::Head(uri);
    requests_.push_back(request);
    request->onDone([done = std::move(done), uri = uri](const HttpResponse& response) {
        if (response.failed()) {
            std::clog << "network time: " << uri << ": " << response.error << "\n";
            done(std::nullopt);
            return;
        }
        const std::optional<std::string> date = response.header("date");
        const std::optional<int64_t> seconds = date ? HttpDate::parse(*date) : std::nullopt;
        if (!seconds) {
            std::clog << "network time: " << uri << ": "
                      << (date ? "the \"date\" header \"" + *date + "\" is not an HTTP date"
                               : std::string("the answer has no \"date\" header"))
                      << "\n";
            done(std::nullopt);
            return;
        }
        done(static_cast<double>(*seconds));
    });
}
