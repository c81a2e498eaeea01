// What one promo-code server on this machine answers: 64 players redeeming at once over
// loopback, each redemption its own connection and its own transaction (a code with uses to
// spare, a fresh request id each time, the rate limit out of the way). Reported: redemptions a
// second and the 99th percentile of the answer time, connect to last byte. The same again with
// 1,000 idle connections held open beside the players.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/PromoCodeStore.hpp"
#include "server/PromoServer.hpp"

namespace {
constexpr int kPlayers = 64;
constexpr int kRedemptionsEach = 40;

struct ServerOnLoopback {
    std::filesystem::path dir;
    std::unique_ptr<PromoCodeStore> store;
    std::unique_ptr<PromoServer> server;
    std::thread thread;
    int port = -1;

    ServerOnLoopback() {
        char pattern[] = "/tmp/ferrowin-promo-bench-XXXXXX";
        dir = mkdtemp(pattern);
        store = std::make_unique<PromoCodeStore>(dir / "promo.db");
        std::string error;
        store->add({"BENCH-1", "250 coins", std::nullopt, 1'000'000'000, 0, false}, error);
        PromoServer::Options options;
        options.port = 0;
        options.rateBurst = 1'000'000;
        options.readTimeoutSeconds = 60;              // the idle crowd stays for the whole run
        options.maxConnectionsPerAddress = kPlayers;  // the players all come from 127.0.0.1
        server = std::make_unique<PromoServer>(*store, options);
        port = server->bind(error);
        thread = std::thread([this] { server->serve(); });
    }
    ~ServerOnLoopback() {
        server->stop();
        thread.join();
        server.reset();
        store.reset();
        std::filesystem::remove_all(dir);
    }
};

// Sockets connected from addresses of their own, sending nothing.
std::vector<int> idleCrowd(int port, int count) {
    std::vector<int> fds;
    for (int i = 0; i < count; ++i) {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in local{AF_INET, 0, {}, {}};
        inet_pton(AF_INET,
                  ("127.0." + std::to_string(1 + i / 200) + "." + std::to_string(1 + i % 200)).c_str(),
                  &local.sin_addr);
        bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local);
        sockaddr_in server{AF_INET, htons(static_cast<uint16_t>(port)), {}, {}};
        inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
        connect(fd, reinterpret_cast<sockaddr*>(&server), sizeof server);
        fds.push_back(fd);
    }
    return fds;
}

void redeemAtOnce(benchmark::State& state, int idle) {
    rlimit files{};  // both ends of the idle crowd live in this process
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = std::max<rlim_t>(files.rlim_cur, std::min<rlim_t>(files.rlim_max, 4096));
    setrlimit(RLIMIT_NOFILE, &files);
    ServerOnLoopback promo;
    std::vector<int> crowd = idleCrowd(promo.port, idle);
    std::vector<double> millis;
    std::mutex millisMutex;
    std::atomic<int> failed{0};
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::thread> players;
        for (int p = 0; p < kPlayers; ++p)
            players.emplace_back([&, p] {
                std::vector<double> mine;
                for (int i = 0; i < kRedemptionsEach; ++i) {
                    httplib::Client client("127.0.0.1", promo.port);
                    const std::string body = R"({"account": "ferrowin", "code": "BENCH-1", "request": "p)" +
                                             std::to_string(p) + "-" + std::to_string(i) + "-" +
                                             std::to_string(state.iterations()) + "\"}";
                    const auto sent = std::chrono::steady_clock::now();
                    auto result = client.Post("/redeem", body, "application/json");
                    mine.push_back(
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent)
                            .count());
                    if (!result || result->status != 200) ++failed;
                }
                std::lock_guard lock(millisMutex);
                millis.insert(millis.end(), mine.begin(), mine.end());
            });
        for (std::thread& player : players) player.join();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    for (int fd : crowd) close(fd);
    if (failed > 0) state.SkipWithError("a redemption was not answered with 200");
    std::sort(millis.begin(), millis.end());
    state.counters["redemptions_per_s"] = static_cast<double>(millis.size()) / seconds;
    state.counters["p50_ms"] = millis[millis.size() / 2];
    state.counters["p99_ms"] = millis[millis.size() * 99 / 100];
}

void BM_PromoRedemptions64Clients(benchmark::State& state) {
    redeemAtOnce(state, 0);
}
BENCHMARK(BM_PromoRedemptions64Clients)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_PromoRedemptions64ClientsBeside1000Idle(benchmark::State& state) {
    redeemAtOnce(state, 1000);
}
BENCHMARK(BM_PromoRedemptions64ClientsBeside1000Idle)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
}  // namespace
