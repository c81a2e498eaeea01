/*
 * Fills the menu's coin and energy read-out, pulling the balance, the energy amount and its
 * capacity afresh on every refresh and turning them into text and a bar fraction. A reference with
 * no object behind it is skipped, and the others are still filled.
 */
#include "shell/MenuTopBarPlaceholderScript.hpp"

#include <algorithm>
#include <cstdio>
#include <string>

#include "economy/SaveAndLoad.hpp"
#include "economy/TimeBasedValue.hpp"
#include "economy/VimtideBehaviour.hpp"
#include "economy/VimtideConfig.hpp"
#include "economy/VimtideManager.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

std::string MenuTopBarPlaceholderScript::timeToNextText() {
    const TimeBasedValue* value = VimtideConfig::Find(TimeValue::energy);
    // -
    if (!value || value->IsFull()) return "Full";
    // Read straight from the value, as the run report does: asking the value itself may
    // re-announce the amount to every listener.
    const int64_t left = std::max<int64_t>(
        value->PeriodSeconds() + value->LastTimeAdded - VimtideBehaviour::CurrentTimeSec, 0);
    // With a period of 300, a last unit at 1000 and a clock at 1175, 125 seconds are left and the
    // text is "2:05". A period already over is held at "0:00".
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(left / 60),
                  static_cast<long long>(left % 60));
    return text;
}

std::string MenuTopBarPlaceholderScript::groupedDigits(int amount) {
    std::string digits = std::to_string(amount < 0 ? -static_cast<long long>(amount) : amount);
    // Working from the right keeps the remaining positions valid: 1234567 gets a comma at 4, then
    // at 1, giving "1,234,567". The sign is put back afterwards so that no comma can follow it.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(i, ",");
    return amount < 0 ? "-" + digits : digits;
}

void MenuTopBarPlaceholderScript::refresh() {
    const int amount = VimtideManager::GetAmount(TimeValue::energy);
    const int capacity = VimtideManager::GetMaxAmount(TimeValue::energy);
    if (Text* label = coinsLabel.get()) label->text = groupedDigits(SaveAndLoad::getGoldAmount());
    if (Text* label = energyLabel.get())
        label->text = std::to_string(amount) + "/" + std::to_string(capacity);
    // A capacity of zero would divide by zero, so the bar is then empty; an amount above capacity
    // fills it and no more.
    if (Image* bar = energyBar.get())
        bar->fillAmount = capacity > 0 ? std::clamp(static_cast<float>(amount) / capacity, 0.0f, 1.0f) : 0.0f;
    if (Text* label = energyTimeLabel.get()) label->text = timeToNextText();
}
