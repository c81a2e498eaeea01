#pragma once

#include "economy/VimtideEvent.hpp"

class Scene;

// What the store, the promo screen, the rate-us window and the daily rewards need of the coin
// balance: credit and spend. The balance of a scene is the component on its object named
// "GoldManager" that implements this (the coin counter of the menu); a scene without one uses the
// stored balance itself (StoredCoinAccount), which is what such a counter writes to anyway.
class CoinAccount {
  public:
    static constexpr const char* kObjectName = "GoldManager";

    virtual ~CoinAccount() = default;

    // The stored balance becomes balance + amount.
    virtual void AddCoins(int amount) = 0;
    // Spends `amount` when the balance holds at least that much (true); otherwise changes nothing.
    virtual bool UseCoins(int amount) = 0;

    // The coin balance `scene` shows, looked up afresh on every call.
    static CoinAccount& of(Scene& scene);

    // Fired with the new stored balance after every change of it, whoever made it, so that every
    // read-out of the balance (the top bar's counter, the store's) shows the same number at once.
    // Read-outs add themselves while they are enabled. Forgotten when the run ends.
    static VimtideEvent<int> onBalanceChanged;
    // Fires onBalanceChanged with the stored balance.
    static void announceBalance();

  private:
    static const bool forgottenWithTheRun_;
};
