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
    // Takes one header line as it arrives ("Name: value\r\n"): a status line starts the headers
    // of a new answer (a redirect, an interim 100: only the last answer's count), a line starting
    // with white space continues the header before it, a line without a colon is passed over.
    void addHeaderLine(std::string_view line);
    // The first header of that name, compared without regard to case.
    std::optional<std::string> header(std::string_view name) const;
    // The media type of Content-Type in lower case, without parameters ("text/plain"); empty
    // when the answer has none.
    std::string mediaType() const;

    // A failed answer with `error`; unsent() one that never went out (notSent).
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
