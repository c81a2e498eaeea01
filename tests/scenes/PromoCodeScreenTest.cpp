#include <gtest/gtest.h>
#include <httplib.h>

#include "RunningPromoServer.hpp"
#include "economy/EconomyScreenFixture.hpp"
#include "economy/PromotionCodeLogic.hpp"
#include "platform/HttpService.hpp"
#include "platform/Settings.hpp"
#include "scenes/PromoCodeWindow.hpp"
#include "services/PromoCodeClient.hpp"
#include "tools/devserver/DevRoutes.hpp"
#include "tools/devserver/LoopbackServer.hpp"
#include "ui/Button.hpp"
#include "ui/InputField.hpp"

namespace {
PromoServer::Options rateOfThree() {
    PromoServer::Options options;
    options.rateBurst = 3;
    options.rateWindowSeconds = 60;
    return options;
}

// The promo-code window of the menu against the real promo-code service on loopback, its coins
// going to the stored balance. A second loopback server gives the answers no promo service should.
class PromoCodeScreenTest : public EconomyScreenTest {
  protected:
    void SetUp() override {
        EconomyScreenTest::SetUp();
        set("httpConnectTimeoutMs", "2000");
        set("httpTimeoutMs", "3000");
        set("promoServiceUrl", promo.url(""));
        set("connectivityUrl", promo.url("/"));
        Settings::install(&settings);
        HttpService::install(&http);
        http.attach(*engine);
        promo.addCode("SPRING-25", "250 coins", 100);
        promo.addCode("DUCK-1", "Golden duck skin", 100);
        promo.addCode("ONCE-1", "40 coins", 1);
        promo.addCode("OLD-1", "99 coins", 100, RunningPromoServer::kNow - 1);
        DevRoutes::addHomePage(odd);
        odd.http().Post("/html/redeem", [](const httplib::Request&, httplib::Response& r) {
            r.set_content("<html>Sign in to the hotel wifi</html>", "text/html");
        });
        odd.http().Post("/number/redeem", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(R"({"status": "OK", "value": 250})", "application/json");
        });
        odd.http().Post("/long/redeem", [](const httplib::Request&, httplib::Response& r) {
            r.status = 404;
            r.set_content(R"({"status": "error", "message": ")" + std::string(5000, 'x') + "\"}",
                          "application/json");
        });
    }
    void TearDown() override {
        EconomyScreenTest::TearDown();
        HttpService::install(nullptr);
        Settings::install(nullptr);
    }
    void set(const std::string& key, const std::string& value) {
        ASSERT_TRUE(settings.set(key, value)) << key;
    }

    PromotionCodeLogic& openPromo() {
        openWindow(PromoCodeWindow::build);
        frame();  // the first connection check is answered
        frame();
        return logic();
    }
    PromotionCodeLogic& logic() { return *window().getComponent<PromotionCodeLogic>(); }
    Text& note() { return *logic().promotionNote; }
    Button& redeemButton() { return *logic().redeemBtn; }
    bool noteBarShown() { return component<Image>("PromoCodeWindow/Container/NoteBar").color.a > 0.0f; }

    // Types `code` and taps redeem, then waits for the check and the service's answer.
    void redeem(const std::string& code) {
        logic().promotionInput->setText(code);
        tap("PromoCodeWindow/Container/RedeemBtn");
        for (int i = 0; i < 6 && note().text == "Processing code..."; ++i) frame();
        frame();
    }

    Settings settings;
    HttpService http{HttpService::Delivery::NextFrame};
    RunningPromoServer promo{rateOfThree()};
    LoopbackServer odd;
};

TEST_F(PromoCodeScreenTest, EachAnswerOfTheServiceShowsItsNoteInItsColourAndCreditsOnlyValidCoins) {
    PromotionCodeLogic& screen = openPromo();
    EXPECT_TRUE(redeemButton().interactable);
    EXPECT_FALSE(noteBarShown()) << "nothing to say yet, so no empty strip";
    const struct {
        std::string code;
        std::string note;
        bool success;
        int coins;  // the balance afterwards
    } cases[] = {
        {"SPRING-25", "Promo code successfully redeemed", true, 250},
        {"DUCK-1", "Promo code successfully redeemed", true, 250},  // no coins in its value
        {"NOPE-1", "Code does not exist", false, 250},
        {"OLD-1", "Code has expired", false, 250},
        {"ONCE-1", "Promo code successfully redeemed", true, 290},
        {"ONCE-1", "Code has already been used", false, 290},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        redeem(c.code);
        EXPECT_EQ(note().text, c.note);
        EXPECT_EQ(note().color, c.success ? screen.green : screen.red);
        EXPECT_EQ(coins(), c.coins);
        EXPECT_TRUE(redeemButton().interactable);
        EXPECT_EQ(logic().promotionInput->text, "");
        EXPECT_TRUE(noteBarShown());
        promo.steadyMillis += 60'000;  // clear of the rate limit
    }
}

TEST_F(PromoCodeScreenTest, TooManyAttemptsAreRefusedByTheServiceAndNothingIsCredited) {
    openPromo();
    for (int i = 0; i < 3; ++i) redeem("NOPE-" + std::to_string(i));
    redeem("SPRING-25");
    EXPECT_EQ(note().text, "Too many attempts, try again later");
    EXPECT_EQ(note().color, logic().red);
    EXPECT_EQ(coins(), 0);
    promo.steadyMillis += 60'000;
    redeem("SPRING-25");
    EXPECT_EQ(coins(), 250) << "the same code goes through once the limit has refilled";
}

TEST_F(PromoCodeScreenTest, AnAnswerOutsideTheProtocolIsAnErrorWithAnEmptyNote) {
    openPromo();
    for (const char* route : {"html", "number", "long"}) {
        SCOPED_TRACE(route);
        logic().promotionCodeScript->serviceUrl = odd.url("/") + route;
        redeem("SPRING-25");
        EXPECT_EQ(note().text, "");
        EXPECT_EQ(note().color, logic().red);
        EXPECT_TRUE(redeemButton().interactable);
    }
    EXPECT_EQ(coins(), 0);
}

TEST_F(PromoCodeScreenTest, ACodeTheGameCannotSendIsRefusedHereAndOfflineTheButtonIsOff) {
    openPromo();
    for (const std::string code : {"ABCDEF", "ABCDEFGHIJ-LMNOPQR", "", "    "}) {
        SCOPED_TRACE("\"" + code + "\"");
        redeem(code);
        EXPECT_EQ(note().text, "Code is not valid");
        EXPECT_EQ(note().color, logic().red);
        EXPECT_TRUE(redeemButton().interactable);
    }
    EXPECT_EQ(promo.log(), "") << "nothing reached the service";

    set("connectivityUrl", odd.url("/hostile/empty"));
    open("Screens");
    window().setActive(true);
    frame();
    frame();
    EXPECT_FALSE(redeemButton().interactable);
    EXPECT_EQ(note().text, "Weak or no internet connection");
}

TEST_F(PromoCodeScreenTest, ThePromoScreenIsDrawnWithItsFieldAndAGreenNote) {
    openPromo();
    redeem("SPRING-25");
    logic().promotionInput->setText("SUMMER-24");
    SurfacePtr shot = render("promo.png");
    ASSERT_TRUE(shot);
    Pixel redeemFace = faceColour(shot.get(), "PromoCodeWindow/Container/RedeemBtn");
    EXPECT_GT(redeemFace.g, redeemFace.r + 40);

    tap("PromoCodeWindow/Container/CloseBtn");
    EXPECT_FALSE(window().activeSelf());
    EXPECT_EQ(cues.back(), "ExitButtonClick");
}
}  // namespace
