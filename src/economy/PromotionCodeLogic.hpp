#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "render/Color.hpp"

class Button;
class InputField;
class InternetCheckerScript;
class PromoCodeClient;
class Text;

// The promo-code screen's logic: the player types a code, the game checks the connection, sends
// the code to the promo-code service and credits the coins the code is worth. The screen's input,
// note and redeem button are set by the scene; the connectivity checker (tagged "internetCheck")
// and the promo-code client are found when the scene starts, and the button and the client's
// answer are wired then.
//
// Coins are credited through `addCoins`, which the menu binds to the coin balance's AddCoins.
class PromotionCodeLogic : public Component {
  public:
    static constexpr size_t kMaxCodeLength = 17;

    Ref<InputField> promotionInput;
    Ref<Text> promotionNote;
    Ref<Button> redeemBtn;
    Ref<InternetCheckerScript> internetChecker;
    Ref<PromoCodeClient> promotionCodeScript;
    std::function<void(int)> addCoins;
    // Both read on the note's dark strip (at least 4.5:1).
    Color red = Color::rgb(255, 150, 140, 255);
    Color green = Color::rgb(100, 197, 135, 255);

    // The screen opens: the button follows the last connection check.
    void startPreFlow();
    // Checks the connection first; redeemBtnLogic() then sends the code, or says the game is offline.
    void clickedRedeemBtn();
    void redeemBtnLogic();
    // At most kMaxCodeLength characters, holding a '-' and more than white space.
    static bool checkInputValiditaion(const std::string& code);
    // Shows the service's answer and credits the coins of a good code.
    void onPromotionCodeAnswer();

    // The coins a code's value text grants: what is left after removing every "coins" and
    // trimming white space, read as an int. Nullopt when the text has no "coins" or that rest is
    // not an int.
    static std::optional<int> coinsIn(const std::string& value);
    // Hands `addCoins` the coins a redeemed code's value grants, when that is a positive number;
    // a value that names none, zero or fewer grants nothing (and is logged).
    static void creditValue(const std::string& value, const std::function<void(int)>& addCoins);

    // While offline, how often the connection is checked again (seconds of real time).
    static constexpr float kRecheckSeconds = 3.0f;

  protected:
    void start() override;
    void onEnable() override;
    void update() override;
    void onDestroy() override;

  private:
    // Starts a connection check whose answer goes to startPreFlow (one at a time).
    void recheck();
    bool started_ = false;
    bool offline_ = false;   // the last check found no connection: redeeming waits for one
    bool checking_ = false;  // a recheck is out
    float recheckIn_ = 0.0f;

    std::function<void()> guarded(void (PromotionCodeLogic::*handler)());
    void showNote(const std::string& text, std::optional<Color> color);
    void setRedeemInteractable(bool interactable);
};
