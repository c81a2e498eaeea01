#pragma once

#include "economy/CoinAccount.hpp"

// The coin balance straight from the save store ("gold"), read afresh on every operation, with no
// counter on screen: the balance of scenes without a coin counter. A sum past the range of an int
// stops at its end.
class StoredCoinAccount : public CoinAccount {
  public:
    void AddCoins(int amount) override;
    bool UseCoins(int amount) override;

    // The one account of the process.
    static StoredCoinAccount& shared();
};
