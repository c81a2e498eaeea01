/*
 * Drives the promo-code window from typed code to credited coins, with real HTTP requests to two
 * loopback servers. One runs the promo service with its codes, use counts and rate limit; the
 * other returns replies outside the protocol. A redemption passes through the window's logic and
 * its client, and the answer comes back on an engine frame, so the tests have to run frames to see
 * a note or a balance change. Redemptions left without an answer are kept in a pending list, which
 * the next start of the main menu sends again.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>
#include <thread>

#include "OnlineTest.hpp"
#include "RunningPromoServer.hpp"
#include "economy/EconomyScreenFixture.hpp"
#include "economy/PromotionCodeLogic.hpp"
#include "platform/HttpService.hpp"
#include "platform/Settings.hpp"
#include "scenes/PromoCodeWindow.hpp"
#include "services/InternetCheckerScript.hpp"
#include "services/PendingRedemptions.hpp"
#include "services/PromoCodeClient.hpp"
#include "tools/devserver/DevRoutes.hpp"
#include "tools/devserver/LoopbackServer.hpp"
#include "ui/Button.hpp"
#include "ui/InputField.hpp"

namespace {
// The lowest 32-bit integer, whose negation does not fit in an int, then zero and an ordinary
// negative amount. An entry's index is also its route number, so "0 coins" is served under
// /value1.
constexpr const char* kHostileValues[] = {"-2147483648 coins", "0 coins", "-5 coins"};

// Three attempts per 60 seconds is small enough for a test to use up by hand. Tests that redeem
// more often must step the service's clock between attempts.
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
        // Answers are handed over on this engine's frames, so nothing reaches the window while no
        // frame runs.
        http.attach(*engine);
        http.setRefusal(loopbackOnly);  // the menu's network time asks a public site
        promo.addCode("SPRING-25", "250 coins", 100);
        promo.addCode("DUCK-1", "Golden duck skin", 100);
        promo.addCode("ONCE-1", "40 coins", 1);
        // Expired one second before the service's fixed clock, so the outcome does not depend on
        // the real date.
        promo.addCode("OLD-1", "99 coins", 100, RunningPromoServer::kNow - 1);
        DevRoutes::addHomePage(odd);
        // A web page where JSON is expected, as a network's sign-in page gives to any request.
        odd.http().Post("/html/redeem", [](const httplib::Request&, httplib::Response& r) {
            r.set_content("<html>Sign in to the hotel wifi</html>", "text/html");
        });
        odd.http().Post("/number/redeem", [](const httplib::Request&, httplib::Response& r) {
            // The status is right but the value is a number instead of text, so "OK" alone must
            // not be enough to credit coins.
            r.set_content(R"({"status": "OK", "value": 250})", "application/json");
        });
        // Values no service should give: the game credits nothing for them.
        for (size_t i = 0; i < std::size(kHostileValues); ++i)
            odd.http().Post("/value" + std::to_string(i) + "/redeem", [value = kHostileValues[i]](
                                                                          const httplib::Request&,
                                                                          httplib::Response& r) {
                r.set_content(nlohmann::json{{"status", "OK"}, {"value", value}}.dump(), "application/json");
            });
        odd.http().Post("/long/redeem", [](const httplib::Request&, httplib::Response& r) {
            r.status = 404;
            // Well-formed JSON with a 5000-character message, which must not end up in the note.
            r.set_content(R"({"status": "error", "message": ")" + std::string(5000, 'x') + "\"}",
                          "application/json");
        });
    }
    void TearDown() override {
        // The base is torn down while the service and settings are still installed. The pointers
        // are cleared afterwards, before the members they point to are destroyed.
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
    // The bar counts as hidden when its colour is fully transparent; whether its object is active
    // plays no part.
    bool noteBarShown() { return component<Image>("PromoCodeWindow/Container/NoteBar").color.a > 0.0f; }

    // Types `code` and taps redeem, then waits for the check and the service's answer.
    void redeem(const std::string& code) {
        logic().promotionInput->setText(code);
        tap("PromoCodeWindow/Container/RedeemBtn");
        // Stops as soon as the note changes, or after six frames. A code refused in the window
        // itself shows no processing note by now, so the loop ends at once.
        for (int i = 0; i < 6 && note().text == "Processing code..."; ++i) frame();
        frame();
    }

    int64_t usesSpent(const std::string& code) {
        for (const auto& c : promo.store().list())
            if (c.code == code) return c.redemptions;
        // An unknown code gives -1, which keeps it apart from a known code with no uses spent.
        return -1;
    }
    // An address where nothing listens.
    static std::string closedUrl() {
        // The server is gone when the function returns, which leaves an address whose port is
        // closed.
        LoopbackServer gone;
        return gone.url("/promo");
    }

    Settings settings;
    // Holding each answer for the next frame leaves a gap in which the service has finished but
    // the window knows nothing yet. The scene-change test relies on that gap.
    HttpService http{HttpService::Delivery::NextFrame};
    RunningPromoServer promo{rateOfThree()};
    LoopbackServer odd;
};

TEST_F(PromoCodeScreenTest, EachAnswerOfTheServiceShowsItsNoteInItsColourAndCreditsOnlyValidCoins) {
    PromotionCodeLogic& screen = openPromo();
    EXPECT_TRUE(redeemButton().interactable);
    EXPECT_FALSE(noteBarShown()) << "nothing to say yet, so no empty strip";
    // The rows share one balance and run in order: 0 + 250 = 250, the skin adds nothing, then 250
    // + 40 = 290. The second ONCE-1 fails because the code has a single use, so moving a row
    // changes the expected values.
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
    // Unknown codes count as attempts too, so these three use up the limit and the valid code
    // after them is refused.
    for (int i = 0; i < 3; ++i) redeem("NOPE-" + std::to_string(i));
    redeem("SPRING-25");
    EXPECT_EQ(note().text, "Too many attempts, try again later");
    EXPECT_EQ(note().color, logic().red);
    EXPECT_EQ(coins(), 0);
    // 60,000 ms is the whole 60-second window.
    promo.steadyMillis += 60'000;
    redeem("SPRING-25");
    EXPECT_EQ(coins(), 250) << "the same code goes through once the limit has refilled";
}

TEST_F(PromoCodeScreenTest, AnAnswerOutsideTheProtocolIsAnErrorWithAnEmptyNote) {
    openPromo();
    for (const char* route : {"html", "number", "long"}) {
        SCOPED_TRACE(route);
        // The client adds "/redeem" to this address, so "html" ends up at /html/redeem.
        logic().promotionCodeScript->serviceUrl = odd.url("/") + route;
        redeem("SPRING-25");
        EXPECT_EQ(note().text, "");
        EXPECT_EQ(note().color, logic().red);
        EXPECT_TRUE(redeemButton().interactable);
    }
    EXPECT_EQ(coins(), 0);
}

TEST_F(PromoCodeScreenTest, AValueOfNoOrFewerCoinsFromAnyServiceGrantsNothing) {
    openPromo();
    // Starting from 250 rather than 0 also shows a wrong deduction: "-5 coins" taken at its word
    // would leave 245.
    SaveAndLoad::setGoldAmount(250);
    for (size_t i = 0; i < std::size(kHostileValues); ++i) {
        SCOPED_TRACE(kHostileValues[i]);
        logic().promotionCodeScript->serviceUrl = odd.url("/value") + std::to_string(i);
        redeem("SPRING-25");
        // The service did accept the code, so the note reports success; only the credit is
        // withheld.
        EXPECT_EQ(note().text, "Promo code successfully redeemed");
        EXPECT_EQ(coins(), 250);
    }
}

// The menu left while the answer is on its way: the service has spent the code's use, the answer
// is lost with the window; the next start of the menu asks again under the same id and gets
// the coins, without spending a second use.
TEST_F(PromoCodeScreenTest, ARedemptionCutByASceneChangeIsCompletedOnTheNextStart) {
    openPromo();
    // Sent the way the redeem button sends it, from a frame whose end has not come yet.
    logic().promotionCodeScript->RedeemCode("ONCE-1");
    // The request must be under way before the wait below. That wait yields the thread and runs no
    // frame, because a frame would deliver the answer to the window and leave nothing to recover.
    ASSERT_EQ(logic().promotionCodeScript->state, PromoCodeClient::State::WaitingForResponse);
    // Bounded: the loopback service answers at once. (Its store is safe to read meanwhile.)
    for (int i = 0; i < 10'000'000 && usesSpent("ONCE-1") == 0; ++i) std::this_thread::yield();
    open("MainMenu");  // the window and its request go before the answer is handed over
    EXPECT_EQ(usesSpent("ONCE-1"), 1) << "the use was spent";

    for (int i = 0; i < 10 && coins() != 40; ++i) frame();
    EXPECT_EQ(coins(), 40);
    EXPECT_EQ(textOf("MenuTopBar/GoldManager/Amount"), "00040");
    EXPECT_EQ(usesSpent("ONCE-1"), 1) << "the retry spent no second use";
    EXPECT_TRUE(PendingRedemptions::all().empty());
    // The pending list is empty by now, so another start has nothing to send; a repeated credit
    // would make the balance 80.
    open("MainMenu");
    frames(5);
    EXPECT_EQ(coins(), 40) << "credited once";
}

TEST_F(PromoCodeScreenTest, ARedemptionThatFoundNoServiceIsSentAgainUnderItsIdAtTheNextStart) {
    openPromo();
    // Only this window's client gets the dead address. The setting still names the running
    // service, so the client of the next start reaches it.
    logic().promotionCodeScript->serviceUrl = closedUrl();
    redeem("ONCE-1");
    EXPECT_EQ(note().text, "");
    // Without an answer the game cannot know whether the use was spent, so the redemption is kept
    // along with its id.
    ASSERT_EQ(PendingRedemptions::all().size(), 1u);
    const std::string id = PendingRedemptions::all().front().request;
    EXPECT_EQ(id.size(), 32u);
    open("MainMenu");
    for (int i = 0; i < 10 && coins() != 40; ++i) frame();
    EXPECT_EQ(coins(), 40);
    EXPECT_TRUE(PendingRedemptions::all().empty());
}

// Offline when redeeming the button goes off; it comes back, and the note goes, as soon as a later
// check finds the connection again.
TEST_F(PromoCodeScreenTest, AfterAnOfflineRedeemTheButtonComesBackWhenTheConnectionDoes) {
    openPromo();
    InternetCheckerScript& checker = *logic().internetChecker;
    // The promo service stays up throughout; only the checker's address changes, so the connection
    // check alone decides about the button.
    checker.uri = odd.url("/hostile/empty");
    redeem("SPRING-25");
    EXPECT_EQ(note().text, "Weak or no internet connection");
    EXPECT_FALSE(redeemButton().interactable);
    // The extra half second makes sure that at least one recheck has come due and been answered.
    seconds(PromotionCodeLogic::kRecheckSeconds + 0.5);
    EXPECT_FALSE(redeemButton().interactable) << "still offline";

    checker.uri = promo.url("/");
    seconds(PromotionCodeLogic::kRecheckSeconds + 0.5);
    EXPECT_TRUE(redeemButton().interactable);
    EXPECT_EQ(note().text, "");
    redeem("SPRING-25");
    EXPECT_EQ(coins(), 250);
}

TEST_F(PromoCodeScreenTest, WithNoPromoServiceTheWindowSaysCodesAreNotAvailable) {
    set("promoServiceUrl", "");
    openPromo();
    EXPECT_EQ(note().text, "Promo codes are not available");
    EXPECT_FALSE(redeemButton().interactable);
    // The service is running and would have logged a redemption, so the empty log shows that none
    // was sent.
    EXPECT_EQ(promo.log(), "");
}

TEST_F(PromoCodeScreenTest, ACodeTheGameCannotSendIsRefusedHereAndOfflineTheButtonIsOff) {
    openPromo();
    // One has no dash, one has a dash but is 18 characters long, one is empty and one is only
    // spaces. Four tries without a clock step would also exceed the limit of three if they were
    // sent.
    for (const std::string code : {"ABCDEF", "ABCDEFGHIJ-LMNOPQR", "", "    "}) {
        SCOPED_TRACE("\"" + code + "\"");
        redeem(code);
        EXPECT_EQ(note().text, "Code is not valid");
        EXPECT_EQ(note().color, logic().red);
        EXPECT_TRUE(redeemButton().interactable);
    }
    EXPECT_EQ(promo.log(), "") << "nothing reached the service";

    set("connectivityUrl", odd.url("/hostile/empty"));
    // The scene is loaded again so that the window is built with the changed connectivity address.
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
    // Typed after the redemption because an answered code empties the field, and the picture
    // should show a filled one.
    logic().promotionInput->setText("SUMMER-24");
    SurfacePtr shot = render("promo.png");
    ASSERT_TRUE(shot);
    Pixel redeemFace = faceColour(shot.get(), "PromoCodeWindow/Container/RedeemBtn");
    // Green has to lead red by more than 40 of 255 levels, which leaves room for shading on the
    // button's face.
    EXPECT_GT(redeemFace.g, redeemFace.r + 40);

    tap("PromoCodeWindow/Container/CloseBtn");
    EXPECT_FALSE(window().activeSelf());
    EXPECT_EQ(cues.back(), "ExitButtonClick");
}
}  // namespace
