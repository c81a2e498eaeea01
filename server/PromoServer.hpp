#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "server/ConnectionLoop.hpp"
#include "server/CorsPolicy.hpp"
#include "server/PromoCodeStore.hpp"
#include "server/RateLimiter.hpp"

// The promo-code web service (docs/promo-protocol.md) on its own HTTP front (ConnectionLoop):
// "GET /" answers with a short home page, "POST /redeem" redeems a code of the store for the
// account the server keeps. Each address may try only so often (RateLimiter); request bodies,
// codes, account names and request ids are length-limited; a request must arrive whole within
// its deadline, and no slow client holds up another.
class PromoServer {
  public:
    static constexpr size_t kMaxBodyBytes = 4096;
    static constexpr size_t kMaxCodeLength = 64;
    static constexpr size_t kMaxAccountLength = 64;
    static constexpr size_t kMaxRequestIdLength = 64;

    struct Options {
        std::string host = "127.0.0.1";
        int port = 8787;  // 0: any free port
        std::string account = "ferrowin";
        int rateBurst = 10;          // redeem attempts an address may make at once...
        int rateWindowSeconds = 60;  // ...and again over this time
        int readTimeoutSeconds = 5;  // for the whole request, from its connection's accept
        size_t maxConnections = 4096;
        size_t maxConnectionsPerAddress = 32;
        int workers = 4;
        std::function<int64_t()> unixNow;       // the clock of expiries (default: the system's)
        std::function<int64_t()> steadyMillis;  // the clock of the rate limit (default: steady)
        std::ostream* log = nullptr;            // one line per redeem attempt; null: quiet
        // The web pages (origins) that may call the service from a browser (CorsPolicy).
        std::vector<std::string> allowedOrigins;
    };

    PromoServer(PromoCodeStore& store, Options options);
    ~PromoServer();
    PromoServer(const PromoServer&) = delete;
    PromoServer& operator=(const PromoServer&) = delete;

    // Binds the address; the port it listens on (the chosen one for port 0), or -1 with `error`.
    int bind(std::string& error);
    // Serves until stop() is called from another thread (also when stop() came first).
    void serve();
    void stop();
    // The connections open now.
    size_t openConnections() const;

  private:
    struct Reply {
        int status;
        std::string message;  // an error's message; empty for success
        std::string value;
        std::string outcome;  // for the log
    };
    ConnectionLoop::Response route(const ConnectionLoop::Request& request);
    // The answer before the browser headers (CorsPolicy) are added to it.
    ConnectionLoop::Response answer(const ConnectionLoop::Request& request);
    ConnectionLoop::Response handleRedeem(const ConnectionLoop::Request& request);
    Reply redeem(const ConnectionLoop::Request& request);
    void logAttempt(const std::string& address, const Reply& reply);

    PromoCodeStore& store_;
    Options options_;
    RateLimiter limiter_;
    CorsPolicy cors_;
    std::unique_ptr<ConnectionLoop> loop_;
    std::mutex logMutex_;
};
