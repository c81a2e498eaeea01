/*
 * Checks which addresses a headless run may request, first as a pure decision and then through a
 * running service. The first test hands settings and a URL to refusalOf and reads the returned
 * text, where empty means the request may go out. The second installs the same rule in the service
 * and shows that a refused request still ends through the frame's pump, marked as not sent.
 */
#include <httplib.h>

#include <atomic>

#include "OnlineTest.hpp"
#include "platform/HeadlessNetworkRule.hpp"

namespace {
class HeadlessNetworkRuleTest : public OnlineTest {};

TEST_F(HeadlessNetworkRuleTest, OnlyAddressesUnderAServiceAddressTheSettingsGiveGoOut) {
    const Settings builtIn;
    Settings given;
    ASSERT_TRUE(given.set("promoServiceUrl", "http://127.0.0.1:8787/promo"));
    ASSERT_TRUE(given.set("timeServerUrl", builtIn.timeServerUrl()));  // given, though the same as built in
    const struct {
        const Settings& settings;
        std::string url;
        bool sent;
    } cases[] = {
        {builtIn, builtIn.connectivityUrl(), false},  // the public defaults are not reached headless
        {builtIn, builtIn.timeServerUrl(), false},
        {builtIn, "http://127.0.0.1:8787/promo/redeem", false},
        {given, "http://127.0.0.1:8787/promo/redeem", true},
        {given, "http://127.0.0.1:8787/", false},  // the host alone is not the service
        {given, builtIn.timeServerUrl(), true},
        {given, builtIn.connectivityUrl(), false},
    };
    // For example, the given /promo address covers /promo/redeem, while the same URL is refused
    // under the built-in settings because nothing there names it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        const std::string refusal = HeadlessNetworkRule::refusalOf(c.settings, c.url);
        EXPECT_EQ(refusal.empty(), c.sent) << refusal;
        if (!c.sent) {
            EXPECT_NE(refusal.find("connectivityUrl"), std::string::npos) << "it names the settings";
        }
    }
}

TEST_F(HeadlessNetworkRuleTest, ARefusedRequestFailsAtTheNextPumpWithoutReachingTheServer) {
    // Atomic because the handler runs on the server's thread while the test reads the count.
    std::atomic<int> asked{0};
    server.http().Get("/counted", [&asked](const httplib::Request&, httplib::Response& response) {
        ++asked;
        response.set_content("here", "text/plain");
    });
    // Only this address is given, so /counted on the same host and port stays refused.
    setting("versionUrl", server.url("/version.txt"));
    http.setRefusal(HeadlessNetworkRule::from(settings));
    auto refused = HttpService::Get(server.url("/counted"));
    auto sent = HttpService::Get(server.url("/version.txt"));
    EXPECT_FALSE(refused->isDone()) << "answered in the frame's pump, like any other";
    runFrames(1);
    ASSERT_TRUE(refused->isDone());
    EXPECT_TRUE(refused->response().failed());
    EXPECT_TRUE(refused->response().notSent);
    EXPECT_EQ(asked, 0);
    ASSERT_TRUE(sent->isDone());
    EXPECT_EQ(sent->response().body, kVersionDocument);
    EXPECT_FALSE(sent->response().notSent);
    http.setRefusal(loopbackOnly);
}
}  // namespace
