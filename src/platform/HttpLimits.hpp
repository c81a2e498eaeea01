#pragma once

#include <cstddef>
#include <string>

class Settings;

// What one HTTP request may cost: how long it may take to connect and to finish, how large an
// answer may be and how many redirects it may follow, and which certificate authorities its TLS
// check trusts. Each request takes the limits in force when it is sent.
struct HttpLimits {
    long long connectTimeoutMs = 10'000;
    long long timeoutMs = 30'000;
    size_t maxBodyBytes = 1 << 20;
    long maxRedirects = 5;
    std::string caFile;  // empty: the system's certificate authorities

    // The limits set in `settings` (httpConnectTimeoutMs, httpTimeoutMs, httpMaxBodyBytes,
    // httpMaxRedirects, httpCaFile).
    static HttpLimits from(const Settings& settings);
};
