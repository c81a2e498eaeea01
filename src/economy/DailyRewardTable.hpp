#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "economy/Reward.hpp"

// The daily-reward calendar's table, read from a data file (data/daily-rewards.json):
//
//   { "rewards": [ { "unit": "Coins", "reward": 100, "picture": "Coin" }, ... ] }
//
// day 1 first. Every row needs all three members and nothing else: `unit` a text of 1 to 32
// characters, `reward` a whole number from 0 to 1,000,000, `picture` one of the names of
// pictureNames(). The file goes through the game's checked reader (JsonDocument: a regular file
// of at most kMaxFileBytes, no key given twice, no number past double range). A wrong file gives
// an error naming the file and the place in it as a JSON pointer
// ("daily-rewards.json: /rewards/3/reward: ..."), never a partial table.
class DailyRewardTable {
  public:
    static constexpr size_t kMaxRows = 366;
    static constexpr size_t kMaxFileBytes = 256 * 1024;
    static constexpr int kMaxAmount = 1'000'000;
    static constexpr size_t kMaxUnitLength = 32;

    // The game's own table.
    static std::filesystem::path defaultFile();

    // The table in `file`, or nothing with `error` naming the file and the place.
    static std::optional<std::vector<Reward>> load(const std::filesystem::path& file, std::string& error);
    // `origin` names the text in messages (the file's path).
    static std::optional<std::vector<Reward>> parse(const std::string& text, const std::string& origin,
                                                    std::string& error);

    // The picture of a name in the file, or nullopt.
    static std::optional<Sprite> picture(std::string_view name);
    // The picture names, for messages: "Coin, Lightning, ...".
    static std::string pictureNames();
};
