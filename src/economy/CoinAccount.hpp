#pragma once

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
};
