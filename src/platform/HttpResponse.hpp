#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What came back for one HTTP request. `error` is empty when an answer arrived (whatever its
// status) and otherwise says what went wrong: no connection, a name that did not resolve, a
// certificate that did not verify, no complete answer in time, an answer past the size cap...
// `status` is the HTTP status of the final answer (0 when none arrived).
struct HttpResponse {
    std::string error;
    long status = 0;
    std::string body;
    // The final answer's header lines in the order received (after redirects, only the last).
    std::vector<std::pair<std::string, std::string>> headers;
    // The request never went out on the network: no service was running, or the run's rules
    // refused it (HttpService::setRefusal). Its failure says nothing about the network.
    bool notSent = false;

    bool failed() const { return !error.empty(); }
    // The first header of that name, compared without regard to case.
    std::optional<std::string> header(std::string_view name) const;
    // The media type of Content-Type in lower case, without parameters ("text/plain"); empty
    // when the answer has none.
    std::string mediaType() const;

    static HttpResponse failure(std::string error) {
        HttpResponse response;
        response.error = std::move(error);
        return response;
    }
    static HttpResponse unsent(std::string error) {
        HttpResponse response = failure(std::move(error));
        response.notSent = true;
        return response;
    }
};
