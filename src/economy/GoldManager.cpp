/*
 * Changes the stored coin balance and keeps an on-screen counter in step with it. AddCoins and
 * UseCoins read the stored value, write the new one and then announce it; the announcement makes
 * the subscribed components read the store again and redraw their counters.
 */
#include "economy/GoldManager.hpp"

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/RunReport.hpp"
#include "platform/PlayerPrefs.hpp"
#include "platform/SaveAndLoad.hpp"
#include "ui/Text.hpp"

namespace {
// balance + amount, held within int: a credit that would run past the range would otherwise
// wrap the stored balance negative.
int boundedSum(int balance, long long amount) {
    // The sum is taken in long long so that it can pass the int range before being held:
    // 2,147,483,000 plus 1,000 gives 2,147,483,647.
    const long long sum = static_cast<long long>(balance) + amount;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}
}  // namespace

std::string GoldManager::format(int balance) {
    char text[16];
    const long long value = balance;
    // The sign is written apart so that the padding covers digits only: -42 gives "-00042".
    std::snprintf(text, sizeof text, "%s%05lld", value < 0 ? "-" : "", std::llabs(value));
    return text;
}

void GoldManager::AddCoins(int amount) {
    SaveAndLoad::setGoldAmount(boundedSum(SaveAndLoad::getGoldAmount(), amount));
    announceBalance();
}

bool GoldManager::UseCoins(int amount) {
    const int balance = SaveAndLoad::getGoldAmount();
    if (balance < amount) return false;
    // amount is widened before it is negated, because the lowest int has no positive counterpart.
    SaveAndLoad::setGoldAmount(boundedSum(balance, -static_cast<long long>(amount)));
    announceBalance();
    return true;
}

void GoldManager::onEnable() {
    if (listening_) return;
    Ref<GoldManager> self(this);
    balanceHandler_ = onBalanceChanged.add([self](int) {
        if (self) self->showBalance();
    });
    listening_ = true;
    showBalance();
}

void GoldManager::onDisable() {
    if (!listening_) return;
    onBalanceChanged.remove(balanceHandler_);
    listening_ = false;
}

void GoldManager::showBalance() {
    if (Text* label = amountOfGoldText.get()) label->text = format(SaveAndLoad::getGoldAmount());
}

void GoldManager::registerReport() {
    RunReport::addContributor("coins", [](nlohmann::json& report) {
        if (PlayerPrefs::store()) report["coins"] = SaveAndLoad::getGoldAmount();
    });
}
