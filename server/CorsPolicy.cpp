/*
 * Decides by exact string match which browser origins may read the service's answers. parseList
 * turns configured text into the list a policy can be built from, and allows is the one test that
 * both apply and preflight rest on. Handling a request only reads that list.
 */
#include "server/CorsPolicy.hpp"

#include <algorithm>
#include <cctype>

namespace {
constexpr int kPreflightMaxAgeSeconds = 600;

bool isOrigin(const std::string& text) {
    const size_t scheme = text.find("://");
    if (scheme == std::string::npos) return false;
    const std::string name = text.substr(0, scheme);
    if (name != "http" && name != "https") return false;
    const std::string host = text.substr(scheme + 3);
    if (host.empty()) return false;
    return std::all_of(host.begin(), host.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':' || c == '[' ||
               c == ']';
    });
}
}  // namespace

bool CorsPolicy::allows(const std::string& origin) const {
    return !origin.empty() && std::find(allowed_.begin(), allowed_.end(), origin) != allowed_.end();
}

void CorsPolicy::apply(const ConnectionLoop::Request& request, ConnectionLoop::Response& response) const {
    const std::string origin = request.header("Origin").value_or("");
    // The answer differs by origin: caches must keep them apart.
    if (!allowed_.empty()) response.headers.emplace_back("Vary", "Origin");
    if (!allows(origin)) return;
    response.headers.emplace_back("Access-Control-Allow-Origin", origin);
    // Browsers hide Retry-After from a cross-origin page's script unless it is exposed.
    response.headers.emplace_back("Access-Control-Expose-Headers", "Retry-After");
}

// Sets no Access-Control-Allow-Origin; that comes from apply, which this response must also go
// through before a browser accepts it.
ConnectionLoop::Response CorsPolicy::preflight(const ConnectionLoop::Request& request) const {
    ConnectionLoop::Response response;
    if (!allows(request.header("Origin").value_or(""))) {
        response.status = 403;
        return response;
    }
    response.status = 204;
    response.headers.emplace_back("Access-Control-Allow-Methods", "POST, GET");
    response.headers.emplace_back("Access-Control-Allow-Headers", "Content-Type");
    response.headers.emplace_back("Access-Control-Max-Age", std::to_string(kPreflightMaxAgeSeconds));
    return response;
}

bool CorsPolicy::parseList(const std::string& text, std::vector<std::string>& origins, std::string& error) {
    origins.clear();
    size_t at = 0;
    // With <=, an empty text or a trailing comma still gets a pass, whose empty entry is refused.
    // Entries before a bad one stay in `origins`.
    while (at <= text.size()) {
        const size_t comma = std::min(text.find(',', at), text.size());
        const std::string origin = text.substr(at, comma - at);
        if (!isOrigin(origin)) {
            error = "not an origin (scheme://host[:port]): \"" + origin + "\"";
            return false;
        }
        origins.push_back(origin);
        at = comma + 1;
    }
    return true;
}
