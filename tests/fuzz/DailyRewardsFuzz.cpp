#include "FuzzText.hpp"
#include "economy/DailyRewardTable.hpp"

// The daily-reward table (data/daily-rewards.json, docs/store-and-rewards.md): any bytes give a
// whole table within its limits or one error naming the file, never a crash or a partial table.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto table = DailyRewardTable::parse(fuzzText(data, size), "daily-rewards.json", error);
    if (!table) {
        if (error.rfind("daily-rewards.json: ", 0) != 0) __builtin_trap();  // an error must name the file
        return 0;
    }
    if (table->empty() || table->size() > DailyRewardTable::kMaxRows) __builtin_trap();
    for (const Reward& day : *table)
        if (day.reward < 0 || day.reward > DailyRewardTable::kMaxAmount || day.unit.empty()) __builtin_trap();
    return 0;
}
