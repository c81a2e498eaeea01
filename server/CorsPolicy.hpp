#pragma once

#include <string>
#include <vector>

#include "server/ConnectionLoop.hpp"

// Which web pages may call the service from a browser (the game's browser build): only origins
// named exactly ("https://play.example.org"); none by default, and never any origin at all ("*").
// An allowed origin is told so on every answer and may send the preflight of a JSON POST.
class CorsPolicy {
  public:
    explicit CorsPolicy(std::vector<std::string> allowedOrigins = {}) : allowed_(std::move(allowedOrigins)) {}

    bool allows(const std::string& origin) const;
    // Adds the headers that let an allowed origin read `response`.
    void apply(const ConnectionLoop::Request& request, ConnectionLoop::Response& response) const;
    // The answer to a preflight (OPTIONS): 204 with the methods and headers a redeem uses for an
    // allowed origin, 403 for any other.
    ConnectionLoop::Response preflight(const ConnectionLoop::Request& request) const;

    // "https://a.example,http://127.0.0.1:8080": each origin a scheme and a host (and a port),
    // without a path. False with `error` for anything else.
    static bool parseList(const std::string& text, std::vector<std::string>& origins, std::string& error);

  private:
    std::vector<std::string> allowed_;
};
