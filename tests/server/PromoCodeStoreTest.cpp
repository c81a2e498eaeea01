/*
 * Exercises the promo-code store directly on database files in temporary folders, without a server
 * in between. Codes are added, redeemed at a time the test passes in, and listed again to see what
 * was stored. The tests cover the limits on a code, reopening the file, odd text, competing
 * threads and a file of the wrong kind.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>
#include <vector>

#include "TempDir.hpp"
#include "server/PromoCodeStore.hpp"

namespace {
using Outcome = PromoCodeStore::Outcome;
// Passing a fixed time to redeem() keeps the expiry checks independent of the machine's clock.
constexpr int64_t kNow = 1'700'000'000;

// Makes a code worth 250 coins with the given number of uses; without a third argument it has no
// expiry.
PromoCodeStore::Code code(const std::string& text, int64_t uses,
                          std::optional<int64_t> expiresAt = std::nullopt) {
    return {text, "250 coins", expiresAt, uses, 0, false};
}
}  // namespace

TEST(PromoCodeStoreTest, ACodeWorksWhileItIsKnownActiveUnexpiredAndNotUsedUp) {
    TempDir dir;
    PromoCodeStore store(dir / "promo.db");
    std::string error;
    ASSERT_TRUE(store.add(code("TWICE-1", 2), error)) << error;
    ASSERT_TRUE(store.add(code("UNTIL-1", 5, kNow + 10), error)) << error;
    ASSERT_TRUE(store.add(code("REVOKED-1", 5), error)) << error;
    ASSERT_TRUE(store.revoke("REVOKED-1"));
    // Revoking reports whether the code was there, so an unknown one gives false.
    EXPECT_FALSE(store.revoke("NOPE-1"));

    // The code has two uses: these two calls spend them, and the third finds it used up.
    EXPECT_EQ(store.redeem("TWICE-1", kNow).outcome, Outcome::Redeemed);
    EXPECT_EQ(store.redeem("TWICE-1", kNow).value, "250 coins");
    EXPECT_EQ(store.redeem("TWICE-1", kNow).outcome, Outcome::UsedUp);
    // The expiry is an exclusive bound: with kNow + 10 stored, kNow + 9 still works and kNow + 10
    // does not.
    EXPECT_EQ(store.redeem("UNTIL-1", kNow + 9).outcome, Outcome::Redeemed);
    EXPECT_EQ(store.redeem("UNTIL-1", kNow + 10).outcome, Outcome::Expired)
        << "the expiry second itself is past";
    EXPECT_EQ(store.redeem("REVOKED-1", kNow).outcome, Outcome::Revoked);
    EXPECT_EQ(store.redeem("NOPE-1", kNow).outcome, Outcome::Unknown);

    EXPECT_FALSE(store.add(code("TWICE-1", 9), error));
    EXPECT_EQ(error, "the code \"TWICE-1\" exists already");
}

TEST(PromoCodeStoreTest, CodesAndTheirUsesSurviveReopeningTheFile) {
    TempDir dir;
    {
        // The inner block destroys this store before the file is opened again, so the values read
        // below come from disk and not from memory.
        PromoCodeStore store(dir / "promo.db");
        std::string error;
        ASSERT_TRUE(store.add(code("KEEP-1", 3, kNow + 60), error));
        store.redeem("KEEP-1", kNow);
    }
    PromoCodeStore reopened(dir / "promo.db");
    const auto codes = reopened.list();
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes[0].code, "KEEP-1");
    EXPECT_EQ(codes[0].redemptions, 1);
    EXPECT_EQ(codes[0].maxRedemptions, 3);
    EXPECT_EQ(codes[0].expiresAt, kNow + 60);
}

TEST(PromoCodeStoreTest, TextThatLooksLikeSqlIsOnlyText) {
    TempDir dir;
    PromoCodeStore store(dir / "promo.db");
    std::string error;
    ASSERT_TRUE(store.add(code("REAL-1", 1), error));
    // Quotes and SQL comment marks must be looked up as part of the code's text; were they run as
    // SQL, REAL-1 could match or the table could vanish.
    for (const std::string attack : {"' OR '1'='1", "x'; DROP TABLE promo_codes; --", "REAL-1' --"})
        EXPECT_EQ(store.redeem(attack, kNow).outcome, Outcome::Unknown) << attack;
    ASSERT_TRUE(store.add(code("A'); DELETE FROM promo_codes; --", 1), error));
    // Both codes are still listed, so the DELETE inside the second one was stored as text and not
    // carried out.
    EXPECT_EQ(store.list().size(), 2u);
    EXPECT_EQ(store.redeem("REAL-1", kNow).outcome, Outcome::Redeemed);
}

TEST(PromoCodeStoreTest, PlayersRacingForTheLastUsesGetExactlyThatMany) {
    TempDir dir;
    PromoCodeStore store(dir / "promo.db");
    std::string error;
    ASSERT_TRUE(store.add(code("RUSH-1", 5), error));
    std::atomic<int> redeemed{0};
    std::vector<std::thread> players;
    // Eight threads make five attempts each, 40 in all for 5 uses, so checking and counting a use
    // must happen as one step.
    for (int i = 0; i < 8; ++i)
        players.emplace_back([&] {
            for (int n = 0; n < 5; ++n)
                if (store.redeem("RUSH-1", kNow).outcome == Outcome::Redeemed) ++redeemed;
        });
    // All threads must finish before the totals are read.
    for (auto& player : players) player.join();
    EXPECT_EQ(redeemed.load(), 5);
    // The stored count has to agree with the successes the callers saw, or a use was lost or given
    // twice.
    EXPECT_EQ(store.list().at(0).redemptions, 5);
}

TEST(PromoCodeStoreTest, AFileThatIsNotADatabaseIsNamedInTheError) {
    // The stream is a temporary, so the text is written out and the file closed before the store
    // opens it.
    TempDir dir;
    { std::ofstream(dir / "promo.db") << "this is not a database, just some text that is long enough"; }
    try {
        PromoCodeStore store(dir / "promo.db");
        FAIL() << "a text file was taken for a code file";
    } catch (const std::runtime_error& e) {
        // The message must contain the full path, so that whoever reads it can tell which file was
        // refused.
        EXPECT_NE(std::string(e.what()).find((dir / "promo.db").string()), std::string::npos) << e.what();
    }
}
