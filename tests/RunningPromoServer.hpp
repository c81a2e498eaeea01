#pragma once

#include <atomic>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "TempDir.hpp"
#include "server/PromoCodeStore.hpp"
#include "server/PromoServer.hpp"

// The real promo-code service on 127.0.0.1 at a free port, serving from its own thread, with its
// own code file in a temporary folder and clocks the test sets: `unixNow` for expiries and
// `steadyMillis` for the rate limit.
class RunningPromoServer {
  public:
    static constexpr int64_t kNow = 1'700'000'000;

    explicit RunningPromoServer(PromoServer::Options options = {}) : store_(dir_ / "promo.db") {
        options.port = 0;
        options.unixNow = [this] { return unixNow.load(); };
        options.steadyMillis = [this] { return steadyMillis.load(); };
        options.log = &log_;
        server_ = std::make_unique<PromoServer>(store_, options);
        std::string error;
        port_ = server_->bind(error);
        if (port_ < 0) throw std::runtime_error(error);
        thread_ = std::thread([this] { server_->serve(); });
    }
    ~RunningPromoServer() {
        server_->stop();
        thread_.join();
    }

    std::string url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    void addCode(const std::string& code, const std::string& value, int64_t uses = 1,
                 std::optional<int64_t> expiresAt = std::nullopt) {
        std::string error;
        if (!store_.add({code, value, expiresAt, uses, 0, false}, error)) throw std::runtime_error(error);
    }
    PromoCodeStore& store() { return store_; }
    PromoServer& server() { return *server_; }
    int port() const { return port_; }
    // The service's log so far (one line per redeem attempt).
    std::string log() const { return log_.str(); }

    std::atomic<int64_t> unixNow{kNow};
    std::atomic<int64_t> steadyMillis{0};

  private:
    TempDir dir_;
    PromoCodeStore store_;
    std::ostringstream log_;
    std::unique_ptr<PromoServer> server_;
    int port_ = -1;
    std::thread thread_;
};
