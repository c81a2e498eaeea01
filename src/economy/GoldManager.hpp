#pragma once

#include <string>

#include "economy/CoinAccount.hpp"
#include "engine/Component.hpp"
#include "engine/Ref.hpp"

class Text;

// The coin balance: the one component through which coins are credited and spent. It sits on the
// object named "GoldManager" of each scene that shows the coin counter, and keeps that counter in
// step with the stored balance, which it reads afresh for every operation (SaveAndLoad "gold")
// and after every change announced on onBalanceChanged.
class GoldManager : public Component, public CoinAccount {
  public:
    Ref<Text> amountOfGoldText;  // the counter; set in the scene

    void awake() override { showBalance(); }
    void onEnable() override;
    void onDisable() override;

    // Credits `amount`. The sum is held within the range of the stored int.
    void AddCoins(int amount) override;
    // Spends `amount` when the balance holds at least that much (true); otherwise changes nothing.
    bool UseCoins(int amount) override;

    // The counter's text: the balance zero-padded to five digits ("00000", "01500"); longer
    // balances in full.
    static std::string format(int balance);
    // The run report's "coins": the stored balance (present while a preference store is open).
    static void registerReport();

  private:
    void showBalance();

    VimtideEvent<int>::HandlerId balanceHandler_ = 0;
    bool listening_ = false;
};
