/*
 * Drives the promo code client over real HTTP, against a promo service run by the test and against
 * routes that answer wrongly. Redeeming puts the client in its waiting state; a frame later the
 * answer has set state, value and error and raised one event. A refusal by the service keeps its
 * message, while a failed or malformed answer leaves the message empty and goes to the log. The
 * service's rate limit runs on a counter that the tests advance by hand.
 */
#include <httplib.h>

#include "CapturedLog.hpp"
#include "OnlineTest.hpp"
#include "RunningPromoServer.hpp"
#include "engine/Scene.hpp"
#include "services/PromoCodeClient.hpp"

namespace {
class PromoCodeClientTest : public OnlineTest {
  protected:
    void SetUp() override {
        OnlineTest::SetUp();
        promo.addCode("SPRING-25", "250 coins", 100);
        promo.addCode("ONCE-1", "1000 coins", 1);
        // Expired one second before the service's fixed time, while LATER-1 has an hour left, so
        // neither depends on the day the test runs.
        promo.addCode("GONE-1", "50 coins", 100, RunningPromoServer::kNow - 1);
        promo.addCode("LATER-1", "50 coins", 100, RunningPromoServer::kNow + 3600);
    }

    // The client in a scene of its own, talking to the service at `serviceUrl`.
    PromoCodeClient& clientFor(const std::string& serviceUrl) {
        // The setting has to be in place before the scene is loaded. Each call loads the scene
        // again with a new client, so a reference from an earlier call should not be kept.
        setting("promoServiceUrl", serviceUrl);
        engine.scenes().add(
            "Promo", [](Scene& scene) { scene.createObject("Promo").addComponent<PromoCodeClient>(); });
        engine.loadSceneNow("Promo");
        PromoCodeClient& client = *engine.scene().findObjectOfType<PromoCodeClient>();
        client.onAnswer.addListener([this] { ++answers; });
        return client;
    }
    // Redeems `code` and lets the answer have its frame.
    PromoCodeClient& redeemed(PromoCodeClient& client, const std::string& code) {
        client.RedeemCode(code);
        // This holds only if the request could be sent. The test without a service therefore calls
        // RedeemCode itself, as its client is in the error state at once.
        EXPECT_EQ(client.state, PromoCodeClient::State::WaitingForResponse);
        runFrames(1);
        return client;
    }

    // Called while the members are being constructed, so it must not use any of them. Three
    // attempts per 60 s mean that one comes back every 20 s.
    PromoServer::Options limits() {
        PromoServer::Options options;
        options.rateBurst = 3;
        options.rateWindowSeconds = 60;
        return options;
    }

    RunningPromoServer promo{limits()};
    int answers = 0;
};

using State = PromoCodeClient::State;
}  // namespace

TEST_F(PromoCodeClientTest, TheServiceAnswersEachCodeWithItsValueOrItsReason) {
    PromoCodeClient& client = clientFor(promo.url("/"));
    // The order counts: the second ONCE-1 is refused because the row before it spent its only use.
    const struct {
        std::string code;
        State state;
        std::string value;
        std::string error;
    } cases[] = {
        {"SPRING-25", State::OK, "250 coins", ""},
        {"LATER-1", State::OK, "50 coins", ""},
        {"ONCE-1", State::OK, "1000 coins", ""},
        {"ONCE-1", State::Error, "", "Code has already been used"},
        {"GONE-1", State::Error, "", "Code has expired"},
        {"NOPE-1", State::Error, "", "Code does not exist"},
        {"spring-25", State::Error, "", "Code does not exist"},  // codes are matched exactly
    };
    int expectedAnswers = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        redeemed(client, c.code);
        EXPECT_EQ(client.state, c.state);
        EXPECT_EQ(client.value, c.value);
        EXPECT_EQ(client.error, c.error);
        EXPECT_EQ(answers, ++expectedAnswers) << "one answer event per redeem";
        // A full window gives back all three attempts; without it the fourth of these seven codes
        // would be refused for the wrong reason.
        promo.steadyMillis += 60'000;  // keep clear of the rate limit
    }
}

TEST_F(PromoCodeClientTest, TooManyAttemptsFromOneAddressAreRefusedUntilTheLimitRefills) {
    PromoCodeClient& client = clientFor(promo.url("/"));
    // Wrong codes use up the allowance too, so the valid code that follows is refused before it is
    // looked at.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(redeemed(client, "NOPE-" + std::to_string(i)).error, "Code does not exist");
    EXPECT_EQ(redeemed(client, "SPRING-25").error, "Too many attempts, try again later");
    for (const auto& code : promo.store().list())
        EXPECT_EQ(code.redemptions, 0) << code.code << ": a refused attempt uses nothing";
    promo.steadyMillis += 20'000;  // one attempt's worth of the 60 s window
    EXPECT_EQ(redeemed(client, "SPRING-25").state, State::OK);
}

TEST_F(PromoCodeClientTest, AFailedRequestOrAnAnswerOutsideTheProtocolIsAnErrorWithoutAMessage) {
    // Adds a route that always gives this one answer and returns its base address, such as /bad-1;
    // the client appends /redeem itself. The counter keeps the paths apart, and the handler copies
    // its values because it runs after this function has returned.
    auto route = [this](const std::string& body, const std::string& type, int status = 200) {
        static int n = 0;
        const std::string base = "/bad-" + std::to_string(++n);
        server.http().Post(base + "/redeem", [=](const httplib::Request&, httplib::Response& response) {
            response.status = status;
            response.set_content(body, type);
        });
        return server.url(base);
    };
    // Keeps the wait short for the server that never answers.
    setting("httpTimeoutMs", "300");
    // Several rows are a good answer with one thing wrong: the content type, a missing value, a
    // number for a value, or status 500. In the last row a message of 201 characters is dropped
    // whole, not cut short.
    const std::string urls[] = {
        closedPortUrl(),
        server.url("/hostile/never"),
        route("<html>Sign in</html>", "text/html"),
        route(R"({"status":"OK","value":"250 coins"})", "text/plain"),
        route("not json", "application/json"),
        route(R"(["OK"])", "application/json"),
        route(R"({"status":"OK"})", "application/json"),
        route(R"({"status":"OK","value":250})", "application/json"),
        route(R"({"status":"OK","value":"250 coins"})", "application/json", 500),
        route(R"({"status":"maybe"})", "application/json"),
        route(R"({"status":"error"})", "application/json", 404),
        route(R"({"status":"error","message":")" + std::string(201, 'x') + "\"}", "application/json", 400),
    };
    for (const auto& url : urls) {
        SCOPED_TRACE(url);
        // A new log for each address, so a line found in it belongs to this case.
        CapturedLog log;
        PromoCodeClient& client = clientFor(url);
        redeemed(client, "SPRING-25");
        EXPECT_EQ(client.state, State::Error);
        EXPECT_EQ(client.error, "");
        EXPECT_EQ(client.value, "");
        EXPECT_NE(log.text().find("promo code: "), std::string::npos) << "the reason is logged";
    }
}

TEST_F(PromoCodeClientTest, TheRequestCarriesTheAccountAndTheCodeAsJson) {
    // The slash at the end of the service address is not doubled.
    EXPECT_EQ(PromoCodeClient::redeemUrl("https://promo.example/v1/"), "https://promo.example/v1/redeem");
    EXPECT_EQ(PromoCodeClient::requestBody("ferrowin", "A-\"1\""),
              R"({"account":"ferrowin","code":"A-\"1\""})");
    // The third argument adds a "request" field; in the call above, which omits it, the field is
    // absent altogether.
    EXPECT_EQ(PromoCodeClient::requestBody("ferrowin", "A-1", "0f3c"),
              R"({"account":"ferrowin","code":"A-1","request":"0f3c"})");
    // The code itself is valid, so the refusal can only come from the account name.
    setting("promoAccount", "someone-else");
    PromoCodeClient& client = clientFor(promo.url("/"));
    EXPECT_EQ(redeemed(client, "SPRING-25").error, "Promo codes are not available for this game");
}

TEST_F(PromoCodeClientTest, WithoutAServiceTheAnswerIsAnErrorAtOnce) {
    PromoCodeClient& client = clientFor(promo.url("/"));
    // Taken away after the client exists. No frame runs below, so both the error state and the
    // event must come from within RedeemCode.
    HttpService::install(nullptr);
    client.RedeemCode("SPRING-25");
    EXPECT_EQ(client.state, State::Error);
    EXPECT_EQ(answers, 1);
}
