/*
 * Registers GET handlers on a LoopbackServer's httplib server, some of them plain pages and some
 * of them misbehaving ones. Registration only stores lambdas; the answers are built later, for
 * each request, on the server's own threads. That is why handlers own copies of the strings they
 * were given, and why those that hold an answer back keep a pointer to the LoopbackServer, whose
 * stop signal ends their wait.
 */
#include "tools/devserver/DevRoutes.hpp"

#include <httplib.h>

#include <algorithm>
#include <ctime>

#include "tools/devserver/LoopbackServer.hpp"

namespace {
// The most one provider call writes: 100 MB goes out as 1600 calls, without a buffer of the full
// size.
constexpr size_t kChunk = 64 * 1024;
}

std::string DevRoutes::httpDate(long long unixSeconds) {
    std::time_t time = static_cast<std::time_t>(unixSeconds);
    std::tm parts{};
    // gmtime_r fills the caller's struct, so handlers running at once don't share gmtime's static
    // buffer.
    gmtime_r(&time, &parts);
    char text[64];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &parts);
    return text;
}

void DevRoutes::addVersionDocument(LoopbackServer& server, const std::string& text) {
    server.http().Get("/version.txt", [text](const httplib::Request&, httplib::Response& response) {
        response.set_content(text, "text/plain");
    });
}

void DevRoutes::addDate(LoopbackServer& server, const std::string& date) {
    server.http().Get("/date", [date](const httplib::Request&, httplib::Response& response) {
        // An empty text is looked at on each request, so the time is that of the answer and not of
        // the registration. A given text goes out unchecked.
        response.set_header("Date", date.empty() ? httpDate(std::time(nullptr)) : date);
        response.set_content("", "text/plain");
    });
}

void DevRoutes::addHomePage(LoopbackServer& server) {
    server.http().Get("/", [](const httplib::Request&, httplib::Response& response) {
        response.set_header("Date", httpDate(std::time(nullptr)));
        response.set_content("Ferrowin developer server\n", "text/plain");
    });
}

void DevRoutes::addHostile(LoopbackServer& server) {
    httplib::Server& http = server.http();
    LoopbackServer* owner = &server;
    // httplib sends the answer once the handler returns, so blocking here keeps the client
    // waiting. The wait must end on the stop signal, or joining the server thread would hang.
    http.Get("/hostile/never",
             [owner](const httplib::Request&, httplib::Response&) { owner->waitUntilStopped(); });
    http.Get("/hostile/trickle", [owner](const httplib::Request&, httplib::Response& response) {
        response.set_chunked_content_provider("text/plain", [owner](size_t, httplib::DataSink& sink) {
            // True means the server is stopping; returning false then breaks the transfer off.
            if (owner->waitFor(std::chrono::seconds(1))) return false;
            return sink.write("x", 1);
        });
    });
    auto huge = [](size_t offset, size_t length, httplib::DataSink& sink) {
        static const std::string chunk(kChunk, 'x');
        // The last term keeps the body at the announced length: with 1000 bytes left, 1000 are
        // written and not a full chunk.
        return sink.write(chunk.data(), std::min({length, kChunk, kHugeBytes - offset}));
    };
    http.Get("/hostile/huge", [huge](const httplib::Request&, httplib::Response& response) {
        response.set_content_provider(kHugeBytes, "text/plain", huge);
    });
    http.Get("/hostile/huge-chunked", [](const httplib::Request&, httplib::Response& response) {
        response.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
            static const std::string chunk(kChunk, 'x');
            // No length was announced, so done() has to end the body. After 1600 full chunks the
            // offset equals kHugeBytes; testing first also keeps the subtraction below from
            // wrapping.
            if (offset >= kHugeBytes) {
                sink.done();
                return true;
            }
            return sink.write(chunk.data(), std::min(kChunk, kHugeBytes - offset));
        });
    });
    http.Get("/hostile/loop", [](const httplib::Request&, httplib::Response& response) {
        response.set_redirect("/hostile/loop");
    });
    http.Get("/hostile/html", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("<html><body><h1>Sign in to the hotel Wi-Fi</h1></body></html>", "text/html");
    });
    http.Get("/hostile/bad-date", [](const httplib::Request&, httplib::Response& response) {
        response.set_header("Date", "Someday, 99 Foo 20x5 25:61:61 PST");
        response.set_content("", "text/plain");
    });
    http.Get("/hostile/no-date", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("no date here", "text/plain");
    });
    http.Get("/hostile/error", [](const httplib::Request&, httplib::Response& response) {
        response.status = 500;
        response.set_content("Internal Server Error", "text/plain");
    });
    http.Get("/hostile/empty", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("", "text/plain");
    });
}
