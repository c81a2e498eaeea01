#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "RunningPromoServer.hpp"

namespace {
// A raw connection to the service from a loopback address of its own (all of 127/8 is loopback
// on Linux), so that many clients can stand for many players.
class RawClient {
  public:
    RawClient(int port, const std::string& from) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in local{};
        local.sin_family = AF_INET;
        inet_pton(AF_INET, from.c_str(), &local.sin_addr);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local);
        sockaddr_in server{};
        server.sin_family = AF_INET;
        server.sin_port = htons(static_cast<uint16_t>(port));
        inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
        connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&server), sizeof server) == 0;
        timeval wait{10, 0};  // a bound on the test, never reached when the server does its part
        setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    }
    ~RawClient() { close(fd_); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool connected() const { return connected_; }
    void send(const std::string& text) { ::send(fd_, text.data(), text.size(), MSG_NOSIGNAL); }
    // Everything the server sends until it closes the connection.
    std::string answer() {
        std::string text;
        char buffer[1024];
        for (ssize_t n; (n = recv(fd_, buffer, sizeof buffer, 0)) > 0;)
            text.append(buffer, static_cast<size_t>(n));
        return text;
    }

  private:
    int fd_;
    bool connected_ = false;
};

std::string from(int i) {
    return "127.0." + std::to_string(1 + i / 200) + "." + std::to_string(1 + i % 200);
}

class PromoServerConnectionsTest : public ::testing::Test {
  protected:
    static PromoServer::Options options() {
        PromoServer::Options o;
        o.readTimeoutSeconds = 5;
        o.maxConnectionsPerAddress = 8;
        return o;
    }
    // A redemption as the game makes it, through a client of its own.
    int redeem() {
        httplib::Client client(promo.url(""));
        client.set_read_timeout(10, 0);
        auto result =
            client.Post("/redeem", R"({"account": "ferrowin", "code": "SPRING-25"})", "application/json");
        return result ? result->status : -1;
    }
    RunningPromoServer promo{options()};
};
}  // namespace

// Idle connections, half-sent requests and clients sending a header line now and then each hold
// only their own socket: a real redemption is answered while all of them are still open.
TEST_F(PromoServerConnectionsTest, AThousandIdleOrTricklingConnectionsDoNotHoldARedemptionUp) {
    // Both ends of every connection live in this process: 2,000 descriptors and some.
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = std::max<rlim_t>(files.rlim_cur, std::min<rlim_t>(files.rlim_max, 4096));
    setrlimit(RLIMIT_NOFILE, &files);
    if (files.rlim_cur < 2200) GTEST_SKIP() << "needs 2,200 open files; the limit is " << files.rlim_cur;
    promo.addCode("SPRING-25", "250 coins", 5);
    std::vector<std::unique_ptr<RawClient>> crowd;
    for (int i = 0; i < 1000; ++i) {
        crowd.push_back(std::make_unique<RawClient>(promo.port(), from(i)));
        ASSERT_TRUE(crowd.back()->connected()) << i;
        if (i % 3 == 1) crowd.back()->send("POST /redeem HTTP/1.1\r\nHost: promo\r\n");
        if (i % 3 == 2) crowd.back()->send("POST /redeem HTTP/1.1\r\nContent-Length: 60\r\n\r\n{\"acc");
    }
    EXPECT_EQ(redeem(), 200);
    for (int i = 1; i < 1000; i += 3) crowd[static_cast<size_t>(i)]->send("X-Trickle: 1\r\n");
    EXPECT_EQ(redeem(), 200);
    EXPECT_GE(promo.server().openConnections(), 1000u) << "the crowd was still there";
}

// The deadline is for the whole request: a client that keeps sending a line now and then is cut
// off when its time is up, and told so.
TEST_F(PromoServerConnectionsTest, ARequestThatTakesLongerThanItsDeadlineIsCutOff) {
    RawClient slow(promo.port(), "127.0.5.1");
    slow.send("POST /redeem HTTP/1.1\r\n");
    // Its clock starts at the accept, which the server does on its own thread.
    for (int i = 0; i < 10'000'000 && promo.server().openConnections() == 0; ++i) std::this_thread::yield();
    ASSERT_EQ(promo.server().openConnections(), 1u);
    promo.steadyMillis += 3000;
    slow.send("Host: promo\r\n");
    promo.steadyMillis += 2500;
    const std::string answer = slow.answer();
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 408 ")) << answer;
    EXPECT_NE(answer.find("\"status\":\"error\""), std::string::npos) << answer;
}

TEST_F(PromoServerConnectionsTest, OneAddressHoldsOnlySoManyConnections) {
    promo.addCode("SPRING-25", "250 coins", 5);
    std::vector<std::unique_ptr<RawClient>> greedy;
    for (int i = 0; i < 8; ++i) greedy.push_back(std::make_unique<RawClient>(promo.port(), "127.0.6.1"));
    RawClient oneTooMany(promo.port(), "127.0.6.1");
    EXPECT_TRUE(oneTooMany.answer().starts_with("HTTP/1.1 503 "));
    EXPECT_EQ(redeem(), 200) << "other players are served";
}
