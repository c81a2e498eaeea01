/*
 * Loads and parses the table of daily rewards and checks that a bad one is refused with a message
 * naming the file, the place and the fault. Text cases go through parse() under a made-up file
 * name, while files that are missing, too large or not regular go through load(). Both return an
 * empty result on failure and put the reason in the caller's error string.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "TempDir.hpp"
#include "economy/DailyRewardTable.hpp"

namespace {
std::string rows(int count) {
    std::string list;
    // The comma goes before each entry but the first, so the list stays valid JSON for any count.
    // A count of 367 gives one entry more than the table may hold.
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
    // A day's reward of 0 would pass the parser, whose range starts at 0, so the game's own table
    // is held to a stricter rule here.
    for (const Reward& day : *table) EXPECT_GT(day.reward, 0);
}

TEST(DailyRewardTableTest, AWrongTableNamesThePlaceAndWhatIsWrong) {
    const struct {
        std::string text;
        // Columns count from 1: the first text is 13 characters long and breaks off, so its fault
        // is reported at column 14.
        std::string message;
    } cases[] = {
        {"{\"rewards\": [", "t.json: line 1, column 14: not valid JSON"},
        {"[]", "t.json: (top): must hold a JSON object"},
        {"{}", "t.json: (top): missing the field \"rewards\""},
        {R"({"rewards": []})", "t.json: /rewards: must not be empty"},
        {rows(367), "t.json: /rewards: must have at most 366 entries"},
        {R"({"rewards": [], "reward": 1})", "t.json: /reward: unknown field"},
        {R"({"rewards": [7]})", "t.json: /rewards/0: must be an object"},
        {R"({"rewards": [{"unit": "Coins", "reward": 1}]})",
         "t.json: /rewards/0: missing the field \"picture\""},
        {R"({"rewards": [{"unit": "Coins", "reward": 1, "picture": "Coin", "amount": 2}]})",
         "t.json: /rewards/0/amount: unknown field of a day"},
        {R"({"rewards": [{"unit": "", "reward": 1, "picture": "Coin"}]})",
         "t.json: /rewards/0/unit: must not be empty"},
        {R"({"rewards": [{"unit": "Coins", "reward": -1, "picture": "Coin"}]})",
         "t.json: /rewards/0/reward: must be from 0 to 1000000"},
        {R"({"rewards": [{"unit": "Coins", "reward": 1e12, "picture": "Coin"}]})",
         "t.json: /rewards/0/reward: must be a whole number"},
        {R"({"rewards": [{"unit": "Coins", "reward": 99999999999999999999, "picture": "Coin"}]})",
         "t.json: /rewards/0/reward: must be a whole number"},
        {R"({"rewards": [{"unit": "Coins", "reward": "5", "picture": "Coin"}]})",
         "t.json: /rewards/0/reward: must be a whole number"},
        {R"({"rewards": [{"unit": "Coins", "reward": 5, "picture": "Coin"},
                         {"unit": "Coins", "reward": 5, "picture": "Diamond"}]})",
         "t.json: /rewards/1/picture: \"Diamond\" is not one of Coin, Lightning, Hammer, Gift, Star, Heart"},
        // Once an abort at every start: nlohmann's own parser throws past double range, and it
        // kept the last of two equal keys without a word.
        {R"({"rewards": [{"unit": "Coins", "reward": 1e309, "picture": "Coin"}]})",
         "t.json: line 1, column 46: a number too large to read"},
        {R"({"rewards": [{"unit": "Coins", "reward": 5, "reward": 6, "picture": "Coin"}]})",
         "t.json: /rewards/0/reward: given twice"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(DailyRewardTable::parse(c.text, "t.json", error)) << c.text;
        // Just the start of the error is compared, so further detail may follow the expected
        // message.
        EXPECT_EQ(error.substr(0, c.message.size()), c.message) << error;
    }
}

TEST(DailyRewardTableTest, AMissingOrHugeFileIsAnError) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(DailyRewardTable::load(dir / "none.json", error));
    // rfind() with position 0 can match only at the very start, which makes this a test for a
    // prefix.
    EXPECT_EQ(error.rfind((dir / "none.json").string() + ": cannot be read", 0), 0u) << error;

    // One byte over the limit. The temporary stream closes at the end of the statement, so the
    // file is complete before load() sees it. Spaces alone are not valid JSON either, so this
    // message shows that size is judged before content.
    std::ofstream(dir / "big.json") << std::string(DailyRewardTable::kMaxFileBytes + 1, ' ');
    EXPECT_FALSE(DailyRewardTable::load(dir / "big.json", error));
    EXPECT_NE(error.find("is too large"), std::string::npos) << error;

    ::mkfifo((dir / "fifo.json").c_str(), 0600);
    // Opening a pipe that has no writer normally blocks, so load() must turn it down without
    // waiting or the test would hang.
    EXPECT_FALSE(DailyRewardTable::load(dir / "fifo.json", error));
    EXPECT_NE(error.find("is a pipe"), std::string::npos) << error;

    std::ofstream(dir / "ok.json") << rows(3);
    auto table = DailyRewardTable::load(dir / "ok.json", error);
    ASSERT_TRUE(table) << error;
    EXPECT_EQ(table->size(), 3u);
    EXPECT_EQ(table->at(2).sprite.icon, IconKind::Coin);
}
}  // namespace
