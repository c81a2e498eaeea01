/*
 * Plays a visitor at the promo screen: a test opens the scene, types a code, presses redeem and
 * steps frames, then reads the note, its colour, the button and the coins handed out. Pressing
 * starts a connectivity check, and its success sends the code to the loopback service, whose
 * answer ends the attempt. `openScreen` has to run before the accessors, because they look the
 * objects up in the loaded scene. The last test needs no scene and calls the two static text rules
 * directly.
 */
#include "CapturedLog.hpp"
#include "OnlineTest.hpp"
#include "RunningPromoServer.hpp"
#include "economy/PromotionCodeLogic.hpp"
#include "engine/Scene.hpp"
#include "services/InternetCheckerScript.hpp"
#include "services/PromoCodeClient.hpp"
#include "ui/Button.hpp"
#include "ui/InputField.hpp"
#include "ui/Text.hpp"

namespace {
const Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);
// Differs from the white of a running attempt, so finding it later shows that the note's colour
// was not touched.
const Color kStartColour = Color::hex(0x334455);

// The promo screen without the menu around it: the connectivity checker (tagged
// "internetCheck"), the promo-code client, the code input, the note and the redeem button, and the
// logic with its coin sink, against the real promo-code service on loopback.
class PromotionCodeLogicTest : public OnlineTest {
  protected:
    void SetUp() override {
        OnlineTest::SetUp();
        promo.addCode("SPRING-25", "250 coins", 100);
        promo.addCode("BIG-1", "1000 coins", 100);
        promo.addCode("DUCK-1", "Golden duck skin", 100);
        promo.addCode("LOTS-1", "lots of coins", 100);
        // The final 1 allows a single redemption, which is what makes the second ONCE-1 row of the
        // answers table fail.
        promo.addCode("ONCE-1", "5 coins", 1);
        promo.addCode("ABC-DEF", "7 coins", 100);
        setting("promoServiceUrl", promo.url(""));
    }

    // Opens the screen with the connectivity probe at `probe` and lets its first check finish.
    PromotionCodeLogic& openScreen(const std::string& probe) {
        setting("connectivityUrl", probe);
        engine.scenes().add("Promo", [this](Scene& scene) {
            GameObject& checker = scene.createObject("InternetChecker");
            checker.setTag("internetCheck");
            checker.addComponent<InternetCheckerScript>();
            scene.createObject("PromotionCodeClient").addComponent<PromoCodeClient>();
            PromotionCodeLogic& logic =
                scene.createObject("PromotionCode").addComponent<PromotionCodeLogic>();
            logic.promotionInput = &scene.createObject("PromotionInput").addComponent<InputField>();
            Text& note = scene.createObject("PromotionNote").addComponent<Text>();
            note.color = kStartColour;
            logic.promotionNote = &note;
            logic.redeemBtn = &scene.createObject("RedeemBtn").addComponent<Button>();
            // Records the calls themselves, so an empty list means the sink was never called,
            // which a running total could not tell from a credit of 0.
            logic.addCoins = [this](int coins) { credited.push_back(coins); };
        });
        engine.loadSceneNow("Promo");
        runFrames(2);
        return logic();
    }
    PromotionCodeLogic& openOnline() { return openScreen(promo.url("/")); }

    // Types `code`, taps redeem and lets the check and the service's answer have their frames.
    void redeem(const std::string& code) {
        logic().promotionInput->text = code;
        // A failed ASSERT leaves this helper only, and the calling test carries on. The three
        // expectations after it run before any frame does, so the press itself must set the note
        // and lock the button.
        ASSERT_TRUE(button().press());
        EXPECT_EQ(note().text, "Processing code...");
        EXPECT_EQ(note().color, kWhite);
        EXPECT_FALSE(button().interactable);
        runFrames(2);
        promo.steadyMillis += 60'000;  // the next attempt is clear of the rate limit
    }

    // Searches the current scene on every call, so after a second `openScreen` it finds the new
    // screen. The result is dereferenced unchecked: do not call it, `note()` or `button()` once
    // the screen is destroyed.
    PromotionCodeLogic& logic() { return *engine.scene().findObjectOfType<PromotionCodeLogic>(); }
    Text& note() { return *logic().promotionNote; }
    Button& button() { return *logic().redeemBtn; }
    InternetCheckerScript& checker() { return *engine.scene().findObjectOfType<InternetCheckerScript>(); }

    RunningPromoServer promo;
    std::vector<int> credited;
};
}  // namespace

TEST_F(PromotionCodeLogicTest, TheFirstCheckEnablesRedeemingOnlineAndExplainsWhyNotOffline) {
    openOnline();
    EXPECT_TRUE(button().interactable);
    EXPECT_EQ(note().text, "");
    // The screen listens for one result at a time and must let go afterwards, or a later check
    // would run the old continuation too.
    EXPECT_EQ(checker().finishedInternetCheck.listenerCount(), 0u);

    openScreen(closedPortUrl());
    EXPECT_FALSE(button().interactable);
    EXPECT_EQ(note().text, "Weak or no internet connection");
    EXPECT_EQ(note().color, kStartColour) << "the first check leaves the note's colour alone";
}

TEST_F(PromotionCodeLogicTest, EachAnswerOfTheServiceEndsWithItsNoteColourAndCoins) {
    openOnline();
    const PromotionCodeLogic& screen = logic();
    // Row order matters: the rows share one server, so the first ONCE-1 uses the code up and the
    // second is refused.
    const struct {
        std::string code;
        std::string note;
        bool success;
        std::vector<int> coins;
    } cases[] = {
        {"SPRING-25", "Promo code successfully redeemed", true, {250}},
        {"BIG-1", "Promo code successfully redeemed", true, {1000}},
        {"DUCK-1", "Promo code successfully redeemed", true, {}},  // no "coins" in the value
        {"LOTS-1", "Promo code successfully redeemed", true, {}},  // "coins" but no number
        {"ABC-DEF", "Promo code successfully redeemed", true, {7}},
        {"ONCE-1", "Promo code successfully redeemed", true, {5}},
        {"ONCE-1", "Code has already been used", false, {}},  // sent again; the service decides
        {"NOPE-1", "Code does not exist", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        credited.clear();
        redeem(c.code);
        EXPECT_EQ(note().text, c.note);
        EXPECT_EQ(note().color, c.success ? screen.green : screen.red);
        EXPECT_EQ(credited, c.coins);
        EXPECT_TRUE(button().interactable);
        EXPECT_EQ(logic().promotionInput->text, "") << "the input is emptied";
    }
}

TEST_F(PromotionCodeLogicTest, ACodeTheGameCannotSendIsRefusedWithoutAskingTheService) {
    openOnline();
    // Two reasons for refusal: no hyphen (six letters, the empty text, the blanks), or too long,
    // as 10 + 1 + 7 = 18 characters is one over the limit.
    for (const std::string code : {"ABCDEF", "ABCDEFGHIJ-LMNOPQR", "", "     "}) {
        SCOPED_TRACE("\"" + code + "\"");
        redeem(code);
        EXPECT_EQ(note().text, "Code is not valid");
        EXPECT_EQ(note().color, logic().red);
        EXPECT_TRUE(button().interactable);
    }
    EXPECT_EQ(promo.log(), "") << "nothing reached the service";
}

TEST_F(PromotionCodeLogicTest, OfflineWhenRedeemingTheButtonStaysOffAndNothingIsSent) {
    openOnline();
    // Changed only after the opening check has passed. The button is therefore enabled and can be
    // pressed, and it is the check started by redeeming that fails.
    checker().uri = closedPortUrl();
    redeem("SPRING-25");
    EXPECT_EQ(note().text, "Weak or no internet connection");
    EXPECT_EQ(note().color, logic().red);
    EXPECT_FALSE(button().interactable);
    EXPECT_EQ(logic().promotionInput->text, "SPRING-25") << "the code is kept for when the network is back";
    EXPECT_EQ(promo.log(), "");
}

TEST_F(PromotionCodeLogicTest, AServiceThatCannotBeReachedShowsAnEmptyErrorNote) {
    openOnline();
    // Only the client's address is broken. The connectivity check still succeeds, so the failure
    // comes from the request itself and the button is released again.
    logic().promotionCodeScript->serviceUrl = closedPortUrl();
    redeem("SPRING-25");
    EXPECT_EQ(note().text, "");
    EXPECT_EQ(note().color, logic().red);
    EXPECT_TRUE(button().interactable);
}

TEST_F(PromotionCodeLogicTest, TheScreenGoingAwayTakesItsListenersWithIt) {
    openOnline();
    logic().promotionInput->text = "SPRING-25";
    button().press();  // a check is under way, with the screen's continuation listening
    EXPECT_EQ(checker().finishedInternetCheck.listenerCount(), 1u);
    GameObject& screen = logic().gameObject();
    // The checker sits on a separate object and outlives the screen, so its listener count can
    // still be read below.
    engine.scene().destroy(screen);
    runFrames(3);
    EXPECT_EQ(checker().finishedInternetCheck.listenerCount(), 0u);
    EXPECT_EQ(promo.log(), "");
}

TEST(PromotionCodeRulesTest, WhatTheGameSendsAndWhatAValueGrants) {
    // A hyphen anywhere is enough, even alone or between spaces, up to 17 characters: 10 + 1 + 6
    // passes and one more letter fails.
    const struct {
        std::string code;
        bool valid;
    } codes[] = {{"ABC-DEF", true},
                 {"ABCDEFG", false},
                 {"ABCDEFGHIJ-LMNOPQ", true},
                 {"ABCDEFGHIJ-LMNOPQR", false},
                 {"", false},
                 {" - ", true},
                 {"   ", false},
                 {"-", true},
                 {"ÄÖÜ-ÄÖÜ", true}};
    for (const auto& c : codes)
        EXPECT_EQ(PromotionCodeLogic::checkInputValiditaion(c.code), c.valid) << c.code;

    // The lower-case word "coins" must be present, before or after the number, and may repeat.
    // What is left has to be one whole number that fits an int: 99999999999 is above 2147483647,
    // so it grants nothing, while a single sign is accepted.
    const struct {
        std::string value;
        std::optional<int> coins;
    } values[] = {{"250 coins", 250},
                  {"1000 coins", 1000},
                  {"coins 50", 50},
                  {" 7coins ", 7},
                  {"coinscoins 3", 3},
                  {"Golden duck", std::nullopt},
                  {"250 Coins", std::nullopt},
                  {"lots of coins", std::nullopt},
                  {"99999999999 coins", std::nullopt},
                  {"-5 coins", -5},
                  {"+5 coins", 5},
                  {"+-5 coins", std::nullopt},
                  {"coins", std::nullopt}};
    for (const auto& v : values) EXPECT_EQ(PromotionCodeLogic::coinsIn(v.value), v.coins) << v.value;
}
