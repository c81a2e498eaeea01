/*
 * Checks that the daily reward table loads from its default file and that faulty input is refused
 * with a message naming the file, the place and the rule broken. parse() works on text and load()
 * on a file, and both return an empty result and fill in error on failure. Places are written as
 * paths counted from zero, so /rewards/1 is the second day.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "TempDir.hpp"
#include "economy/DailyRewardTable.hpp"

namespace {
// Builds a valid table of any length, so that only the number of days can be at fault: 367 is one
// over the limit.
std::string rows(int count) {
    std::string list;
    for (int i = 0; i < count; ++i)
        list += std::string(i ? "," : "") + R"({"unit": "Coins", "reward": 10, "picture": "Coin"})";
    return R"({"rewards": [)" + list + "]}";
}

TEST(DailyRewardTableTest, TheGamesOwnTableLoads) {
    std::string error;
    auto table = DailyRewardTable::load(DailyRewardTable::defaultFile(), error);
    ASSERT_TRUE(table) << error;
    EXPECT_EQ(table->size(), 7u);
    EXPECT_EQ(table->front().unit, "Coins");
    for (const Reward& day : *table) EXPECT_GT(day.reward, 0);
}

TEST(DailyRewardTableTest, AWrongTableNamesThePlaceAndWhatIsWrong) {
    // Each message is the expected beginning, as the comparison below cuts the error to its
    // length. Some cases fix the order of checks: an empty list beside an unknown member reports
    // the member. Others separate kinds of number: -1 is whole but out of range, while 1e12 is
    // read as floating point, as is a number too big for 64 bits, so both count as not whole.
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"{\"rewards\": [", "t.json: not valid JSON (error at line 1, column 14)"},
        {"[]", "t.json: must hold a JSON object"},
        {"{}", "t.json: /rewards: must be a list of days"},
        {R"({"rewards": []})", "t.json: /rewards: must hold 1 to 366 days"},
        {rows(367), "t.json: /rewards: must hold 1 to 366 days"},
        {R"({"rewards": [], "reward": 1})", "t.json: /reward: unknown member \"reward\""},
        {R"({"rewards": [7]})", "t.json: /rewards/0: must be an object"},
        {R"({"rewards": [{"unit": "Coins", "reward": 1}]})", "t.json: /rewards/0: is missing \"picture\""},
        {R"({"rewards": [{"unit": "Coins", "reward": 1, "picture": "Coin", "amount": 2}]})",
         "t.json: /rewards/0/amount: unknown member \"amount\""},
        {R"({"rewards": [{"unit": "", "reward": 1, "picture": "Coin"}]})",
         "t.json: /rewards/0/unit: must be a text of 1 to 32 characters"},
        {R"({"rewards": [{"unit": "Coins", "reward": -1, "picture": "Coin"}]})",
         "t.json: /rewards/0/reward: must be a whole number from 0 to 1000000"},
        {R"({"rewards": [{"unit": "Coins", "reward": 1e12, "picture": "Coin"}]})",
         "t.json: /rewards/0/reward: must be a whole number"},
        {R"({"rewards": [{"unit": "Coins", "reward": 99999999999999999999, "picture": "Coin"}]})",
         "t.json: /rewards/0/reward: must be a whole number"},
        {R"({"rewards": [{"unit": "Coins", "reward": "5", "picture": "Coin"}]})",
         "t.json: /rewards/0/reward: must be a whole number"},
        {R"({"rewards": [{"unit": "Coins", "reward": 5, "picture": "Coin"},
                         {"unit": "Coins", "reward": 5, "picture": "Diamond"}]})",
         "t.json: /rewards/1/picture: must be one of Coin, Lightning, Hammer, Gift, Star, Heart"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(DailyRewardTable::parse(c.text, "t.json", error)) << c.text;
        EXPECT_EQ(error.substr(0, c.message.size()), c.message) << error;
    }
}

TEST(DailyRewardTableTest, AMissingOrHugeFileIsAnError) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(DailyRewardTable::load(dir / "none.json", error));
    EXPECT_EQ(error, (dir / "none.json").string() + ": no such file");

    // One byte over the limit. Blanks are not valid JSON either, so this message shows that the
    // size is checked before the text is parsed.
    std::ofstream(dir / "big.json") << std::string(DailyRewardTable::kMaxFileBytes + 1, ' ');
    EXPECT_FALSE(DailyRewardTable::load(dir / "big.json", error));
    EXPECT_NE(error.find("is larger than"), std::string::npos) << error;

    // The unnamed stream closes at the end of the statement, so the text is on disk before load()
    // opens the file.
    std::ofstream(dir / "ok.json") << rows(3);
    auto table = DailyRewardTable::load(dir / "ok.json", error);
    ASSERT_TRUE(table) << error;
    EXPECT_EQ(table->size(), 3u);
    EXPECT_EQ(table->at(2).sprite.icon, IconKind::Coin);
}
}  // namespace
