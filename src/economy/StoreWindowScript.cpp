/*
 * Sells upgrades, refills, skins and hammers for coins, and hands the coin packs to the purchase
 * bridge. start() looks up the buttons inside their item panels and wires them; a tap then goes
 * through tryToBuy(), the item's own buy method and pay(), and ends with fresh labels and a result
 * pop-up. Coin packs take another road: the tap only asks IAPManager, and the coins are added when
 * an answer method is called. Levels, skins and hammers live in SaveAndLoad, and the read-outs are
 * read back from there after purchases and on balance or energy events.
 */
#include "economy/StoreWindowScript.hpp"

#include "art/Palette.hpp"
#include "core/Analytics.hpp"
#include "economy/CoinAccount.hpp"
#include "economy/IAPManager.hpp"
#include "economy/StoreErrorPopUpScript.hpp"
#include "economy/VimtideManager.hpp"
#include "engine/Scene.hpp"
#include "platform/SaveAndLoad.hpp"
#include "shell/SoundCue.hpp"
#include "ui/Button.hpp"
#include "ui/Image.hpp"
#include "ui/Text.hpp"

namespace {
// Row 0 is the state before any upgrade, so a table of n rows allows at most n - 1 upgrades.
constexpr size_t kCapacityRows = SaveAndLoad::ENERGY_CAPACITY_BY_LEVEL.size();
constexpr size_t kRefreshRows = SaveAndLoad::ENERGY_REFRESH_RATE_BY_LEVEL.size();

void setShown(GameObject* object, bool shown) {
    if (object) object->setActive(shown);
}

void lightSteps(std::vector<Ref<Image>>& steps, int bought) {
    for (size_t i = 0; i < steps.size(); ++i)
        if (Image* step = steps[i].get())
            step->sprite.fill = static_cast<int>(i) < bought ? Palette::Gold : Palette::StarEmpty;
}
}  // namespace

void StoreWindowScript::start() {
    mainMenuManager = scene().findWithTag("MainMenuManager");
    bind(closeBtn.get(), &StoreWindowScript::onCloseClick);

    // These lookups come before the binds below, which skip a button that is still null. A nullptr
    // marks a panel whose label, or coin and tick, is left alone.
    findInPanel(EnergyRefilItem.get(), EnergyRefilBtn, &EnergyRefillLabel, nullptr);
    findInPanel(EnereyCapacityItem.get(), EnergyCapcityBtn, &EnergyCapacityLabel, &capacityMarks_);
    findInPanel(EnergyRegainItem.get(), EnergyRegainBtn, &EnergyRegainLabal, &regainMarks_);
    findInPanel(Buy500GoldItem.get(), More500GoldBtn, nullptr, nullptr);
    findInPanel(Buy1500GoldItem.get(), More1500GoldBtn, nullptr, nullptr);
    findInPanel(BuyYellowDuckItem.get(), YellowDuckBtn, &YellowDuckLabel, &yellowMarks_);
    findInPanel(BuyWhiteDuckItem.get(), WhiteDuckBtn, &WhiteDuckLabel, &whiteMarks_);
    findInPanel(BuyGreenDuckItem.get(), GreenDuckBtn, &GreenDuckLabal, &greenMarks_);
    findInPanel(BuyHammerItem.get(), SkipHammerBtn, nullptr, nullptr);

    bind(EnergyRefilBtn.get(), Item::EnergyRefill);
    bind(EnergyCapcityBtn.get(), Item::EnergyCpacity);
    bind(EnergyRegainBtn.get(), Item::EnergyRechargeSpeed);
    bind(More500GoldBtn.get(), &StoreWindowScript::buy500Gold);
    bind(More1500GoldBtn.get(), &StoreWindowScript::buy1500Gold);
    bind(YellowDuckBtn.get(), Item::YellowDuck);
    bind(WhiteDuckBtn.get(), Item::WhiteDuck);
    bind(GreenDuckBtn.get(), Item::GreenDuck);
    bind(SkipHammerBtn.get(), Item::SkipHammer);

    // The purchase bridge hands coin packs to the window that is there now.
    if (IAPManager* purchases = IAPManager::instance.get()) purchases->setStoreWindow(*this);
    initPriceLabels();
}

// The parts are found by child name, so these names are a contract with the scene. Without
// "Container/BuyBtn" the references keep what they held; Text, coin and tick may each be missing
// on their own.
void StoreWindowScript::findInPanel(GameObject* item, Ref<Button>& button, Ref<Text>* label,
                                    PriceMarks* marks) {
    if (!item) return;
    Transform* buy = item->transform().find("Container/BuyBtn");
    if (!buy) return;
    button = buy->gameObject().getComponent<Button>();
    if (label)
        if (Transform* text = buy->find("Text")) *label = text->gameObject().getComponent<Text>();
    if (!marks) return;
    if (Transform* icon = buy->find("coin")) marks->coin = &icon->gameObject();
    if (Transform* icon = buy->find("tick")) marks->tick = &icon->gameObject();
}

void StoreWindowScript::bind(Button* button, void (StoreWindowScript::*action)()) {
    if (!button) return;
    // The click holds a Ref, so a button that outlives the window does nothing when tapped.
    button->onClick.AddListener([self = Ref<StoreWindowScript>(this), action] {
        if (StoreWindowScript* store = self.get()) (store->*action)();
    });
}

void StoreWindowScript::bind(Button* button, Item item) {
    if (!button) return;
    button->onClick.AddListener([self = Ref<StoreWindowScript>(this), item] {
        if (StoreWindowScript* store = self.get()) store->tryToBuy(item);
    });
}

void StoreWindowScript::tryToBuy(Item item) {
    bool bought = false;
    switch (item) {
        case Item::EnergyRechargeSpeed:
            bought = buyEnergyRechargeSpeed();
            break;
        case Item::EnergyCpacity:
            bought = buyEnergyCapcity();
            break;
        case Item::EnergyRefill:
            bought = buyRefil();
            break;
        case Item::YellowDuck:
            bought = buyYellowDuck();
            break;
        case Item::WhiteDuck:
            bought = buyWhiteDuck();
            break;
        case Item::GreenDuck:
            bought = buyGreenDuck();
            break;
        case Item::SkipHammer:
            bought = buySkipHammer();
            break;
        case Item::Gold1500:
        case Item::Gold500:
            // Coin packs are bought for money (buy500Gold, buy1500Gold), never for coins.
            initPriceLabels();
            showErrorPopUp();
            return;
    }
    // Run after a refusal too, so prices and button states match the save data again. It also
    // updates the hammer count, for which listen() has no event.
    initPriceLabels();
    if (bought)
        showSuccessPopUp();
    else
        showErrorPopUp();
}

// Takes the coins at once and no caller gives them back, so the tests for an exhausted upgrade or
// an owned skin come before it. Those refusals play no sound; "BuyFail" sounds here only when the
// coins are refused.
bool StoreWindowScript::pay(int price) {
    if (CoinAccount::of(scene()).UseCoins(price)) return true;
    SoundCue::play("BuyFail");
    return false;
}

bool StoreWindowScript::buyEnergyCapcity() {
    const int level = SaveAndLoad::getMaxEnergyCapacityLevel();
    // The test also guards the index in the next line: a level below 0 or past the price list
    // never reaches it.
    if (isUpgradeExhausted(EnergyCapacityPriceList, level, kCapacityRows)) return false;
    if (!pay(EnergyCapacityPriceList[static_cast<size_t>(level)])) return false;
    Analytics::CustomEvent("buyEnergyCapcity");
    SoundCue::play("BuySuccessful");
    // Saved before the capacity is read back for the manager, so that it is given the new level's
    // figure. A player at level 1 has paid price entry 1 and now holds level 2.
    SaveAndLoad::setMaxEnergyCapacityLevel(level + 1);
    VimtideManager::IncreaseMaxEnergy(TimeValue::energy, SaveAndLoad::getMaxEnergyCapcity());
    return true;
}

bool StoreWindowScript::buyEnergyRechargeSpeed() {
    const int level = SaveAndLoad::getRefreshSpeedLevel();
    if (isUpgradeExhausted(EnergyRefreshSpeedPriceList, level, kRefreshRows)) return false;
    if (!pay(EnergyRefreshSpeedPriceList[static_cast<size_t>(level)])) return false;
    Analytics::CustomEvent("buyEnergyRechargeSpeed");
    SoundCue::play("BuySuccessful");
    SaveAndLoad::setRefreshSpeedLevel(level + 1);
    VimtideManager::IncreaseEnergyRefreshSpeed(TimeValue::energy, SaveAndLoad::getEnergyRefreshRate());
    return true;
}

bool StoreWindowScript::buyRefil() {
    if (!pay(EnergyRefillPrice)) return false;
    SoundCue::play("BuySuccessful");
    // Adds a full capacity's worth, not just the missing part. No level or flag changes, so a
    // refill can be bought again and again.
    VimtideManager::Add(TimeValue::energy, SaveAndLoad::getMaxEnergyCapcity());
    Analytics::CustomEvent("buyRefil");
    return true;
}

// own is the SaveAndLoad function that records the skin as bought, so a skin's wrapper supplies
// only its price, owned flag, event name and this function.
bool StoreWindowScript::buyDuck(int price, bool owned, const char* event, void (*own)()) {
    // A skin is bought once: an owned one is never charged for again.
    if (owned) return false;
    if (!pay(price)) return false;
    Analytics::CustomEvent(event);
    SoundCue::play("BuySuccessful");
    own();
    initPriceLabels();
    return true;
}

bool StoreWindowScript::buyYellowDuck() {
    return buyDuck(kYellowDuckPrice, SaveAndLoad::isBoughtYellowDuck(), "buyYellowDuck",
                   &SaveAndLoad::buyYellowDuck);
}

bool StoreWindowScript::buyWhiteDuck() {
    return buyDuck(kWhiteDuckPrice, SaveAndLoad::isBoughtWhiteDuck(), "buyWhiteDuck",
                   &SaveAndLoad::buyWhiteDuck);
}

bool StoreWindowScript::buyGreenDuck() {
    return buyDuck(kGreenDuckPrice, SaveAndLoad::isBoughtGreenDuck(), "buyGreenDuck",
                   &SaveAndLoad::buyGreenDuck);
}

bool StoreWindowScript::buySkipHammer() {
    if (!pay(kSkipHammerPrice)) return false;
    Analytics::CustomEvent("buySkipHammer");
    SoundCue::play("BuySuccessful");
    // Read, raised by one and written back: hammers add up, with no upper limit set here.
    SaveAndLoad::setAmountOfHammers(SaveAndLoad::getAmountOfHammers() + 1);
    return true;
}

// Only starts the purchase. The coins come through onBuy500CoinsAnswer(), and the pop-up here is
// for a scene without a purchase manager.
void StoreWindowScript::buy500Gold() {
    if (IAPManager* purchases = IAPManager::instance.get())
        purchases->BuyCoin500();
    else
        showPurchaseUnavailablePopUp();
}

void StoreWindowScript::buy1500Gold() {
    if (IAPManager* purchases = IAPManager::instance.get())
        purchases->BuyCoin1500();
    else
        showPurchaseUnavailablePopUp();
}

// A false answer ends here without sound or pop-up; showPurchaseFailedPopUp() is a separate call.
// On success the coins go in before the pop-up, since showPopUp() re-reads the balance.
void StoreWindowScript::onBuy500CoinsAnswer(bool answer) {
    if (!answer) return;
    Analytics::CustomEvent("Buy500Coins");
    SoundCue::play("BuySuccessful");
    CoinAccount::of(scene()).AddCoins(kCoinsIn500Pack);
    showSuccessPopUp();
}

void StoreWindowScript::onBuy1500CoinsAnswer(bool answer) {
    if (!answer) return;
    Analytics::CustomEvent("Buy1500Coins");
    SoundCue::play("BuySuccessful");
    CoinAccount::of(scene()).AddCoins(kCoinsIn1500Pack);
    showSuccessPopUp();
}

// One object serves good and bad news, so title, text and mood are set on every call, or the last
// message would show through. Without that object the method stops at once and refreshes no
// read-outs.
void StoreWindowScript::showPopUp(const std::string& title, const std::string& text, bool success) {
    GameObject* popUp = ErrorPopUp.get();
    if (!popUp) return;
    popUp->setActive(true);
    if (auto* script = popUp->getComponent<StoreErrorPopUpScript>()) {
        script->setTitle(title);
        script->setText(text);
        script->setSuccess(success);
    }
    refreshReadOuts();
}

void StoreWindowScript::showErrorPopUp() {
    showPopUp("Error", "Not enough gold :(", false);
}

void StoreWindowScript::showSuccessPopUp() {
    showPopUp("Succses", "transaction completed successfully :)", true);
}

void StoreWindowScript::showPurchaseUnavailablePopUp() {
    // Coin packs never pass through pay(), so the fail sound is played here.
    SoundCue::play("BuyFail");
    showPopUp("Error", "Coin packs can't be bought here :(", false);
}

void StoreWindowScript::showPurchaseFailedPopUp() {
    SoundCue::play("BuyFail");
    showPopUp("Error", "The purchase did not go through :(", false);
}

void StoreWindowScript::closeErrorPopUp() {
    SoundCue::play("ButtonClick");
    setShown(ErrorPopUp.get(), false);
}

void StoreWindowScript::onCloseClick() {
    SoundCue::play("ExitButtonClick");
    // A bound setter leaves the hiding to its owner; unbound, the window switches itself off.
    if (setStoreWindowStatus)
        setStoreWindowStatus(false);
    else
        gameObject().setActive(false);
}

// A step up from a level needs a price at that index and a table row one further on. With five
// rows and four prices, level 3 can still be bought and level 4 is done.
bool StoreWindowScript::isUpgradeExhausted(const std::vector<int>& prices, int level, size_t tableRows) {
    // Tested before the cast, which would turn -1 into a huge index.
    if (level < 0) return true;
    const auto at = static_cast<size_t>(level);
    return prices.size() < at + 1 || at + 1 >= tableRows;
}

void StoreWindowScript::initPriceLabels() {
    if (Text* label = EnergyRefillLabel.get()) label->text = std::to_string(EnergyRefillPrice);

    const int capacityLevel = SaveAndLoad::getMaxEnergyCapacityLevel();
    const bool capacityDone = isUpgradeExhausted(EnergyCapacityPriceList, capacityLevel, kCapacityRows);
    // The 0 stands in when the upgrade is done, as the list may have no entry at that level;
    // markPrice() then writes "Max" and never shows it.
    markPrice(EnergyCapcityBtn.get(), EnergyCapacityLabel.get(), capacityMarks_, capacityDone, "Max",
              capacityDone ? 0 : EnergyCapacityPriceList[static_cast<size_t>(capacityLevel)]);

    const int regainLevel = SaveAndLoad::getRefreshSpeedLevel();
    const bool regainDone = isUpgradeExhausted(EnergyRefreshSpeedPriceList, regainLevel, kRefreshRows);
    markPrice(EnergyRegainBtn.get(), EnergyRegainLabal.get(), regainMarks_, regainDone, "Max",
              regainDone ? 0 : EnergyRefreshSpeedPriceList[static_cast<size_t>(regainLevel)]);

    markPrice(YellowDuckBtn.get(), YellowDuckLabel.get(), yellowMarks_, SaveAndLoad::isBoughtYellowDuck(),
              "Saved", kYellowDuckPrice);
    markPrice(WhiteDuckBtn.get(), WhiteDuckLabel.get(), whiteMarks_, SaveAndLoad::isBoughtWhiteDuck(),
              "Saved", kWhiteDuckPrice);
    markPrice(GreenDuckBtn.get(), GreenDuckLabal.get(), greenMarks_, SaveAndLoad::isBoughtGreenDuck(),
              "Saved", kGreenDuckPrice);
    refreshReadOuts();
}

// Keeps label, button, coin and tick in step: a finished item shows its word and the tick and
// can't be tapped, any other shows its price and the coin. Missing parts are skipped.
void StoreWindowScript::markPrice(Button* button, Text* label, const PriceMarks& marks, bool finished,
                                  const char* done, int price) {
    if (label) label->text = finished ? done : std::to_string(price);
    if (button) button->interactable = !finished;
    setShown(marks.coin.get(), !finished);
    setShown(marks.tick.get(), finished);
}

void StoreWindowScript::refreshReadOuts() {
    if (Text* label = balanceLabel.get()) label->text = std::to_string(SaveAndLoad::getGoldAmount());
    if (Text* label = hammersOwned.get())
        label->text = "Owned: " + std::to_string(SaveAndLoad::getAmountOfHammers());

    const int capacityLevel = SaveAndLoad::getMaxEnergyCapacityLevel();
    // The level doubles as the number of upgrades bought: level 2 lights two steps.
    lightSteps(capacitySteps, capacityLevel);
    if (Text* label = capacityDetail.get()) {
        const std::string now = std::to_string(SaveAndLoad::getMaxEnergyCapcity());
        // The test keeps the next row inside the table: at level 1 the text runs from the present
        // capacity to row 2, while a finished upgrade reads no further row.
        label->text = isUpgradeExhausted(EnergyCapacityPriceList, capacityLevel, kCapacityRows)
                          ? now + " energy, the most"
                          : now + " \u2192 " +
                                std::to_string(SaveAndLoad::ENERGY_CAPACITY_BY_LEVEL[capacityLevel + 1]) +
                                " energy";
    }
    const int regainLevel = SaveAndLoad::getRefreshSpeedLevel();
    lightSteps(regainSteps, regainLevel);
    if (Text* label = regainDetail.get()) {
        const std::string now = std::to_string(SaveAndLoad::getEnergyRefreshRate());
        label->text = isUpgradeExhausted(EnergyRefreshSpeedPriceList, regainLevel, kRefreshRows)
                          ? now + " min a unit, the fastest"
                          : now + " \u2192 " +
                                std::to_string(SaveAndLoad::ENERGY_REFRESH_RATE_BY_LEVEL[regainLevel + 1]) +
                                " min a unit";
    }
}

void StoreWindowScript::onEnable() {
    // Changes made while the window was off were not heard, hence the refresh right after
    // subscribing. Prices and button states are left to initPriceLabels().
    listen();
    refreshReadOuts();
}

void StoreWindowScript::onDisable() {
    stopListening();
}

void StoreWindowScript::listen() {
    // A second call with no stopListening() in between would otherwise subscribe everything twice.
    if (!stopListeners_.empty()) return;
    Ref<StoreWindowScript> self(this);
    auto refresh = [self] {
        if (StoreWindowScript* store = self.get()) store->refreshReadOuts();
    };
    const auto coins = CoinAccount::onBalanceChanged.add([refresh](int) { refresh(); });
    // Each subscription leaves behind the function that removes it, with its handle captured by
    // value; the events are static and can outlast the window.
    stopListeners_.push_back([coins] { CoinAccount::onBalanceChanged.remove(coins); });
    const auto capacity =
        VimtideManager::onMaxAmountChanged.add([refresh](int, TimeBasedValue&) { refresh(); });
    stopListeners_.push_back([capacity] { VimtideManager::onMaxAmountChanged.remove(capacity); });
    const auto speed =
        VimtideManager::onEnergyRefreshSpeedChanged.add([refresh](int, TimeBasedValue&) { refresh(); });
    stopListeners_.push_back([speed] { VimtideManager::onEnergyRefreshSpeedChanged.remove(speed); });
}

void StoreWindowScript::stopListening() {
    for (const auto& stop : stopListeners_) stop();
    // Emptied so that the next listen() subscribes again instead of returning early.
    stopListeners_.clear();
}
