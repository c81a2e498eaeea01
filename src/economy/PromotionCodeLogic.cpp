/*
 * Runs redeeming as a chain of callbacks. A tap turns the button off and starts a connection
 * check, whose result leads to redeemBtnLogic(), which sends the code; the client's answer lands
 * in onPromotionCodeAnswer(), which credits the coins and turns the button on again. Beside this
 * chain, recheck() tests the connection when the screen is shown and, while offline_ is set, every
 * few seconds from update(). Both paths share one checker and drop its listeners once an answer is
 * in.
 */
#include "economy/PromotionCodeLogic.hpp"

#include <charconv>
#include <iostream>

#include "engine/Scene.hpp"
#include "engine/Time.hpp"
#include "services/InternetCheckerScript.hpp"
#include "services/PromoCodeClient.hpp"
#include "ui/Button.hpp"
#include "ui/InputField.hpp"
#include "ui/Text.hpp"

namespace {
constexpr const char* kOffline = "Weak or no internet connection";
constexpr const char* kUnavailable = "Promo codes are not available";
constexpr const char* kWhiteSpace = " \t\n\v\f\r";

std::string trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

// Characters, not bytes: a UTF-8 continuation byte does not start one.
size_t characterCount(const std::string& text) {
    // "é-1" is the bytes C3 A9 2D 31: A9 continues the é and is skipped, which leaves three.
    size_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}
}  // namespace

void PromotionCodeLogic::start() {
    if (GameObject* checker = scene().findWithTag("internetCheck"))
        internetChecker = checker->getComponent<InternetCheckerScript>();
    // The window's own client first: the menu has another one, which retries lost redemptions.
    promotionCodeScript = gameObject().getComponentInChildren<PromoCodeClient>();
    if (!promotionCodeScript) promotionCodeScript = scene().findObjectOfType<PromoCodeClient>();
    if (redeemBtn) redeemBtn->onClick.AddListener(guarded(&PromotionCodeLogic::clickedRedeemBtn));
    if (promotionCodeScript)
        promotionCodeScript->onAnswer.addListener(guarded(&PromotionCodeLogic::onPromotionCodeAnswer));
    // An install without a promo service has nothing to check the connection for.
    if (promotionCodeScript && promotionCodeScript->serviceUrl.empty()) {
        // started_ and offline_ stay false on this path, so neither onEnable() nor update() starts
        // a check that could turn the button on again.
        setRedeemInteractable(false);
        showNote(kUnavailable, std::nullopt);
        return;
    }
    started_ = true;
    recheck();
}

void PromotionCodeLogic::onEnable() {
    // Shown again: the connection may have come or gone since.
    if (started_) recheck();
}

void PromotionCodeLogic::update() {
    // The countdown stands still while a check is out, so the three seconds run from its answer.
    if (!offline_ || checking_) return;
    recheckIn_ -= Time::unscaledDeltaTime();
    if (recheckIn_ <= 0.0f) recheck();
}

void PromotionCodeLogic::recheck() {
    if (!internetChecker || checking_) return;
    // Set before the check starts: an answer that came at once would clear the flag first, and
    // setting it afterwards would block later rechecks.
    checking_ = true;
    recheckIn_ = kRecheckSeconds;
    internetChecker->addListener(guarded(&PromotionCodeLogic::startPreFlow));
    internetChecker->StartInternetCheck();
}

void PromotionCodeLogic::onDestroy() {
    if (internetChecker) internetChecker->RemoveListener();
}

// Holds a Ref instead of a bare this, so a callback that arrives after the component is gone finds
// null and does nothing.
std::function<void()> PromotionCodeLogic::guarded(void (PromotionCodeLogic::*handler)()) {
    return [self = Ref<PromotionCodeLogic>(this), handler] {
        if (PromotionCodeLogic* logic = self.get()) (logic->*handler)();
    };
}

void PromotionCodeLogic::startPreFlow() {
    checking_ = false;
    if (!internetChecker) return;
    internetChecker->RemoveListener();
    offline_ = !internetChecker->internetStatus;
    if (!offline_) {
        setRedeemInteractable(true);
        showNote("", std::nullopt);
    } else {
        setRedeemInteractable(false);
        showNote(kOffline, std::nullopt);
    }
}

void PromotionCodeLogic::clickedRedeemBtn() {
    if (promotionNote) promotionNote->gameObject().setActive(true);
    // White replaces the red or green an earlier answer may have left on the note.
    showNote("Processing code...", Color(1.0f, 1.0f, 1.0f, 1.0f));
    setRedeemInteractable(false);
    if (!internetChecker) return;
    internetChecker->addListener(guarded(&PromotionCodeLogic::redeemBtnLogic));
    internetChecker->StartInternetCheck();
}

void PromotionCodeLogic::redeemBtnLogic() {
    if (!internetChecker) return;
    internetChecker->RemoveListener();
    checking_ = false;  // a recheck's listener went with the others
    if (!internetChecker->internetStatus) {
        // The button stays off until a check finds the connection again.
        offline_ = true;
        recheckIn_ = kRecheckSeconds;
        // The input has not been read yet, so the typed code is still in its field for the next
        // try.
        showNote(kOffline, red);
        return;
    }
    std::string code;
    if (promotionInput) {
        code = promotionInput->text;
        promotionInput->setText("");
    }
    if (checkInputValiditaion(code) && promotionCodeScript) {
        promotionCodeScript->RedeemCode(code);
        return;
    }
    showNote("Code is not valid", red);
    setRedeemInteractable(true);
}

// "AB-12" passes and "AB12" fails for want of a '-'. Outer spaces count towards the length, and
// the code is sent with them.
bool PromotionCodeLogic::checkInputValiditaion(const std::string& code) {
    return characterCount(code) <= kMaxCodeLength && code.find('-') != std::string::npos &&
           !trimmed(code).empty();
}

void PromotionCodeLogic::onPromotionCodeAnswer() {
    if (!promotionCodeScript) return;
    const PromoCodeClient& client = *promotionCodeScript;
    if (client.state == PromoCodeClient::State::Error) {
        showNote(client.error, red);
    } else if (client.state == PromoCodeClient::State::OK) {
        showNote("Promo code successfully redeemed", green);
        // creditValue() calls the function unchecked, and calling an empty std::function throws.
        if (addCoins) creditValue(client.value, addCoins);
    }
    setRedeemInteractable(true);
}

void PromotionCodeLogic::creditValue(const std::string& value, const std::function<void(int)>& addCoins) {
    if (value.find("coins") == std::string::npos) return;  // a skin, say: no coins
    const std::optional<int> coins = coinsIn(value);
    // No service may take coins away, or grant nothing as if it were something.
    if (coins && *coins > 0)
        addCoins(*coins);
    else
        std::clog << "promo code: the value \"" << value << "\" names no positive whole number of coins\n";
}

std::optional<int> PromotionCodeLogic::coinsIn(const std::string& value) {
    if (value.find("coins") == std::string::npos) return std::nullopt;
    std::string rest = value;
    // The search goes on from the cut, not from the start, so a word formed by the cut stays:
    // "cocoinsins" becomes "coins", which is then no number.
    for (size_t at = rest.find("coins"); at != std::string::npos; at = rest.find("coins", at))
        rest.erase(at, 5);
    rest = trimmed(rest);
    std::string_view digits = rest;
    // std::from_chars takes no leading plus sign, so it is dropped here. "+-5" keeps it and is
    // refused; without that exception it would read as -5.
    if (digits.starts_with('+') && !digits.starts_with("+-")) digits.remove_prefix(1);
    int coins = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), coins);
    // Stopping short of the end refuses "5x" or "5 5", and ec covers a number too large for int.
    // "50 coins" has become "50" and gives 50; "-5 coins" gives -5, which creditValue() turns
    // down.
    if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty()) return std::nullopt;
    return coins;
}

void PromotionCodeLogic::showNote(const std::string& text, std::optional<Color> color) {
    if (!promotionNote) return;
    promotionNote->text = text;
    if (color) promotionNote->color = *color;
}

void PromotionCodeLogic::setRedeemInteractable(bool interactable) {
    if (redeemBtn) redeemBtn->interactable = interactable;
}
