/*
 * Sends real HTTP requests to a promo server running in the test and checks status, headers and
 * JSON body, then looks into the server's store and log to see what the request left behind. Each
 * test gets its own server, holding one code with two uses and allowing a burst of five attempts.
 * Tests that send more than that must move the server's clock, promo.steadyMillis, forward between
 * requests.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>

#include "RunningPromoServer.hpp"

namespace {
using nlohmann::json;

// Speaks to the service the way any client would, over HTTP on loopback.
class PromoServerTest : public ::testing::Test {
  protected:
    void SetUp() override { promo.addCode("SPRING-25", "250 coins", 2); }

    // The result is empty when no answer arrived, and reading through it is then invalid, so a
    // test's first request is usually checked with ASSERT_TRUE.
    httplib::Result post(const std::string& body, const std::string& type = "application/json",
                         const std::string& path = "/redeem") {
        return client.Post(path, body, type);
    }
    static json bodyOf(const httplib::Result& result) { return json::parse(result->body); }
    static std::string redeemBody(const std::string& code, const std::string& account = "ferrowin") {
        return json{{"account", account}, {"code", code}}.dump();
    }

    // Called while the fixture's members are still being built, so it must not use promo or
    // client.
    PromoServer::Options options() {
        PromoServer::Options o;
        o.rateBurst = 5;
        return o;
    }
    // Must stay above client: members are built in the order they are declared, and client needs
    // the address of the running server.
    RunningPromoServer promo{options()};
    httplib::Client client{promo.url("")};
};
}  // namespace

TEST_F(PromoServerTest, ARedeemIsAnsweredWithJsonOkAndTheValueOrAnErrorAndItsMessage) {
    auto ok = post(redeemBody("SPRING-25"));
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 200);
    EXPECT_EQ(ok->get_header_value("Content-Type"), "application/json");
    // The extra brackets keep the macro from taking the commas inside the braces as separators of
    // its arguments.
    EXPECT_EQ(bodyOf(ok), (json{{"status", "OK"}, {"value", "250 coins"}}));

    auto unknown = post(redeemBody("NOPE-1"));
    EXPECT_EQ(unknown->status, 404);
    EXPECT_EQ(bodyOf(unknown), (json{{"status", "error"}, {"message", "Code does not exist"}}));

    // The log tells what happened from where, never which code was tried.
    EXPECT_EQ(promo.log(), "redeem from 127.0.0.1: redeemed\nredeem from 127.0.0.1: unknown code\n");
}

TEST_F(PromoServerTest, WhatIsNotAWellFormedRedeemIsRefusedWithAJsonError) {
    // The status shows how far a request got. A 65-letter code is refused as a field with 400,
    // while 5,000 letters make the body too large, 413. The last case reaches the lookup and gets
    // 404, which proves that its media type was accepted.
    const struct {
        std::string body;
        std::string type;
        int status;
    } cases[] = {
        {redeemBody("SPRING-25"), "text/plain", 415},
        {"{not json", "application/json", 400},
        {R"(["SPRING-25"])", "application/json", 400},
        {R"({"code": "SPRING-25"})", "application/json", 400},
        {R"({"account": "ferrowin", "code": 25})", "application/json", 400},
        {redeemBody(""), "application/json", 400},
        {redeemBody(std::string(65, 'A')), "application/json", 400},
        {redeemBody("SPRING-25", std::string(65, 'a')), "application/json", 400},
        {redeemBody("SPRING-25", "another-game"), "application/json", 404},
        {redeemBody(std::string(5000, 'A')), "application/json", 413},
        // Which of two values would count is up to a parser: neither does.
        {R"({"account": "ferrowin", "code": "NOPE-1", "code": "SPRING-25"})", "application/json", 400},
        {R"({"account": "ferrowin", "code": "SPRING-25", "request": "not an id!"})", "application/json", 400},
        {R"({"account": "ferrowin", "code": "SPRING-25", "request": 7})", "application/json", 400},
        {redeemBody("NOPE-1"), "Application/JSON; charset=utf-8", 404},  // media types ignore case
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body.substr(0, 60));
        // There are 14 cases against a burst of five, so without this step later ones could be
        // answered with 429 instead of their own status.
        promo.steadyMillis += 3'600'000;  // each case clear of the rate limit
        auto result = post(c.body, c.type);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, c.status);
        EXPECT_EQ(result->get_header_value("Content-Type"), "application/json");
        json answer = bodyOf(result);
        EXPECT_EQ(answer["status"], "error");
        EXPECT_FALSE(answer["message"].get<std::string>().empty());
    }
    // Several cases carry the valid code along with some other mistake; none of them may have
    // spent a use.
    EXPECT_EQ(promo.store().list().at(0).redemptions, 0);
}

TEST_F(PromoServerTest, TheHomePageAnswersTheConnectivityProbeAndUnknownPagesAreJsonErrors) {
    auto home = client.Get("/");
    ASSERT_TRUE(home);
    EXPECT_EQ(home->status, 200);
    EXPECT_FALSE(home->body.empty());
    auto missing = client.Get("/admin");
    EXPECT_EQ(missing->status, 404);
    EXPECT_EQ(bodyOf(missing)["status"], "error");
    // A known page asked with the wrong method says which one it takes.
    auto getRedeem = client.Get("/redeem");
    EXPECT_EQ(getRedeem->status, 405);
    EXPECT_EQ(getRedeem->get_header_value("Allow"), "POST");
    EXPECT_EQ(bodyOf(getRedeem)["status"], "error");
    // The same rule the other way round: the home page does not take a POST.
    EXPECT_EQ(post("{}", "application/json", "/")->status, 405);
}

// The game sends an id with each redemption and sends it again when the answer never came: the
// retry gets the first answer and spends no further use.
TEST_F(PromoServerTest, ARetriedRedemptionGetsTheSameAnswerWithoutSpendingAnotherUse) {
    // One use only, so a retry counted as a new redemption would find the code used up and get 409
    // instead of 200.
    promo.addCode("ONCE-1", "100 coins", 1);
    auto withId = [](const std::string& code, const std::string& id) {
        return json{{"account", "ferrowin"}, {"code", code}, {"request", id}}.dump();
    };
    auto first = post(withId("ONCE-1", "a1b2-c3"));
    EXPECT_EQ(first->status, 200);
    auto retry = post(withId("ONCE-1", "a1b2-c3"));
    EXPECT_EQ(retry->status, 200);
    EXPECT_EQ(bodyOf(retry), bodyOf(first));
    EXPECT_EQ(post(withId("ONCE-1", "another"))->status, 409) << "another player finds it used";
    // SPRING-25 still has both its uses, so the refusal comes from the id, already tied to ONCE-1.
    // This is the fourth POST, still within the burst of five.
    EXPECT_EQ(post(withId("SPRING-25", "a1b2-c3"))->status, 400) << "an id is spent on one code";
    // Looked up by name, so the test does not depend on the order of the list.
    for (const auto& code : promo.store().list()) {
        if (code.code == "ONCE-1") {
            EXPECT_EQ(code.redemptions, 1);
        }
        if (code.code == "SPRING-25") {
            EXPECT_EQ(code.redemptions, 0);
        }
    }
}

TEST_F(PromoServerTest, ABusyAddressIsToldWhenToComeBack) {
    // Failed attempts count as well: five unknown codes use up the burst, and the sixth request is
    // refused although its code is valid.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(post(redeemBody("NOPE-1"))->status, 404);
    auto refused = post(redeemBody("SPRING-25"));
    EXPECT_EQ(refused->status, 429);
    EXPECT_EQ(refused->get_header_value("Retry-After"), "12");  // one fifth of 60 s
    EXPECT_EQ(bodyOf(refused)["message"], "Too many attempts, try again later");
}
