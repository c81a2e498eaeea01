/*
 * Starts a promo server on loopback, sends it requests with different Origin headers and checks
 * which CORS headers come back for a POST, a preflight OPTIONS and a GET. The list of origins goes
 * in through the server's options. The parser for such a list is tested on its own, without a
 * server.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>

#include "RunningPromoServer.hpp"

namespace {
constexpr const char* kGame = "https://play.ferrowin.example";

// Two origins are given, so a test can tell that the answer names the one that asked and not the
// whole list.
PromoServer::Options allowingTheGame() {
    PromoServer::Options o;
    o.allowedOrigins = {kGame, "http://127.0.0.1:8080"};
    return o;
}
}  // namespace

// The browser build calls the service from its page: only the origins it was given may read the
// answers, and only they pass the preflight of a JSON POST.
TEST(CorsPolicyTest, OnlyTheNamedOriginsMayCallFromABrowser) {
    RunningPromoServer promo{allowingTheGame()};
    // At most four POSTs follow, so five uses are enough however many of them are counted.
    promo.addCode("SPRING-25", "250 coins", 5);
    httplib::Client client{promo.url("")};
    const std::string body = nlohmann::json{{"account", "ferrowin"}, {"code", "SPRING-25"}}.dump();

    auto allowed = client.Post("/redeem", {{"Origin", kGame}}, body, "application/json");
    ASSERT_TRUE(allowed);
    EXPECT_EQ(allowed->status, 200);
    EXPECT_EQ(allowed->get_header_value("Access-Control-Allow-Origin"), kGame);
    // The answer differs by origin, so Vary keeps a cache from handing one origin's answer to
    // another.
    EXPECT_EQ(allowed->get_header_value("Vary"), "Origin");

    // The second name starts with the whole allowed origin, so comparing only the beginning would
    // let it through. Browsers send "null" for pages without an origin of their own, such as
    // sandboxed frames.
    for (const char* other : {"https://evil.example", "https://play.ferrowin.example.evil.example", "null"}) {
        SCOPED_TRACE(other);
        auto refused = client.Post("/redeem", {{"Origin", other}}, body, "application/json");
        ASSERT_TRUE(refused);
        // The status is left unchecked here: without this header the browser keeps the answer from
        // the page, whatever it says.
        EXPECT_FALSE(refused->has_header("Access-Control-Allow-Origin"));
        auto preflight =
            client.Options("/redeem", {{"Origin", other}, {"Access-Control-Request-Method", "POST"}});
        ASSERT_TRUE(preflight);
        EXPECT_EQ(preflight->status, 403);
        EXPECT_FALSE(preflight->has_header("Access-Control-Allow-Methods"));
    }

    auto preflight =
        client.Options("/redeem", {{"Origin", kGame}, {"Access-Control-Request-Method", "POST"}});
    ASSERT_TRUE(preflight);
    EXPECT_EQ(preflight->status, 204);
    EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Origin"), kGame);
    // Searched for and not compared whole, as the header may list further methods.
    EXPECT_NE(preflight->get_header_value("Access-Control-Allow-Methods").find("POST"), std::string::npos);
    EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Headers"), "Content-Type");
}

TEST(CorsPolicyTest, WithoutOriginsNoBrowserPageMayRead) {
    RunningPromoServer promo{PromoServer::Options{}};
    httplib::Client client{promo.url("")};
    auto home = client.Get("/", {{"Origin", kGame}});
    ASSERT_TRUE(home);
    EXPECT_EQ(home->status, 200);
    EXPECT_FALSE(home->has_header("Access-Control-Allow-Origin"));
    // With no origins configured the answer is the same for everyone, so there is nothing to vary
    // on.
    EXPECT_FALSE(home->has_header("Vary"));
}

TEST(CorsPolicyTest, TheOriginListIsCheckedWhenItIsGiven) {
    // The count is compared just for accepted lists. One bad entry spoils the whole list: a
    // trailing comma leaves an empty last entry, and that is refused although the first one is
    // fine.
    const struct {
        std::string text;
        bool ok;
        size_t count;
    } cases[] = {
        {"https://play.ferrowin.example", true, 1},
        {"https://a.example,http://127.0.0.1:8080,http://[::1]:8080", true, 3},
        {"*", false, 0},
        {"", false, 0},
        {"https://a.example,", false, 0},
        {"https://a.example/game", false, 0},
        {"ftp://a.example", false, 0},
        {"https://a.example\r\nSet-Cookie: x=1", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> origins;
        std::string error;
        EXPECT_EQ(CorsPolicy::parseList(c.text, origins, error), c.ok);
        if (c.ok) {
            EXPECT_EQ(origins.size(), c.count);
        } else {
            EXPECT_NE(error.find("not an origin"), std::string::npos);
        }
    }
}
