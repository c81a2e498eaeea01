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
    Color red = Color::rgb(197, 100, 100, 255);
    Color green = Color::rgb(100, 197, 135, 255);

    void startPreFlow();
    void clickedRedeemBtn();
    void redeemBtnLogic();
    static bool checkInputValiditaion(const std::string& code);
    void onPromotionCodeAnswer();

    // The coins a code's value text grants: what is left after removing every "coins" and
    // trimming white space, read as an int. Nullopt when the text has no "coins" or that rest is
    // not an int.
    static std::optional<int> coinsIn(const std::string& value);

  protected:
    void start() override;
    void onDestroy() override;

  private:
    std::function<void()> guarded(void (PromotionCodeLogic::*handler)());
    void showNote(const std::string& text, std::optional<Color> color);
    void setRedeemInteractable(bool interactable);
};
