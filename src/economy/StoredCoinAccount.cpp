#include "economy/StoredCoinAccount.hpp"

#include <cstdint>
#include <limits>

#include "platform/SaveAndLoad.hpp"

void StoredCoinAccount::AddCoins(int amount) {
    // Summed wide and held within an int: a sum past the range (a hostile promo value, say) would
    // otherwise wrap the balance round to a large negative number.
    const int64_t sum = static_cast<int64_t>(SaveAndLoad::getGoldAmount()) + amount;
    const int64_t low = std::numeric_limits<int>::min(), high = std::numeric_limits<int>::max();
    SaveAndLoad::setGoldAmount(static_cast<int>(sum < low ? low : (sum > high ? high : sum)));
    announceBalance();
}

bool StoredCoinAccount::UseCoins(int amount) {
    const int balance = SaveAndLoad::getGoldAmount();
    if (balance < amount) return false;
    SaveAndLoad::setGoldAmount(balance - amount);
    announceBalance();
    return true;
}

StoredCoinAccount& StoredCoinAccount::shared() {
    static StoredCoinAccount account;
    return account;
}
