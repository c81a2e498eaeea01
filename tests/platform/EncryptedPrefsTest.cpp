/*
 * Checks that encrypted preferences hide both names and values in the SQLite-backed store, survive
 * a reopen, and read as missing when they do not open. Calls go through EncryptedPrefs, which
 * works on whichever PreferenceStore is installed in PlayerPrefs, while the tests look at or
 * damage the same rows through the store itself. The installed pointer and the derived keys are
 * shared by the whole process, so each test installs its store and calls Init before reading, and
 * detaches the store before it is destroyed.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "TempDir.hpp"
#include "platform/EncryptedPrefs.hpp"
#include "platform/PlayerPrefs.hpp"
#include "platform/PreferenceStore.hpp"
#include "platform/Settings.hpp"
#include "platform/WriteJournal.hpp"

class EncryptedPrefsTest : public ::testing::Test {
  protected:
    // A failed Init is fatal here, so gtest skips the test body instead of running it without
    // keys.
    void SetUp() override {
        PlayerPrefs::install(&store);
        ASSERT_TRUE(EncryptedPrefs::Init(kPassword, kSalt));
    }
    void TearDown() override { PlayerPrefs::install(nullptr); }

    // Gives the encrypted text as stored, by asking for the derived key name and reading the store
    // directly. The name depends on the current password and salt, so Init must have succeeded
    // with the pair that wrote the entry.
    std::string rawValueOf(const std::string& key) {
        return store.getString(*EncryptedPrefs::StoredKeyFor(key));
    }

    static constexpr const char* kPassword = "pw42";
    static constexpr const char* kSalt = "saltsalt";
    // Must stay declared before store: members are built in this order and destroyed in reverse,
    // so the database opens inside the directory and closes before the directory object goes.
    TempDir dir;
    PreferenceStore store{dir / "prefs.db"};
};

TEST_F(EncryptedPrefsTest, KeysAndValuesNeverReachTheStoreInTheClear) {
    EncryptedPrefs::SetString("Amount_energy", "1700000123");
    EXPECT_EQ(EncryptedPrefs::GetString("Amount_energy"), "1700000123");
    EXPECT_TRUE(EncryptedPrefs::HasKey("Amount_energy"));

    EXPECT_FALSE(store.hasKey("Amount_energy"));
    const std::string stored = *EncryptedPrefs::StoredKeyFor("Amount_energy");
    EXPECT_EQ(stored.size(), 64u);
    EXPECT_EQ(stored.find("Amount"), std::string::npos);
    const std::string raw = store.getString(stored);
    EXPECT_EQ(raw.find("1700000123"), std::string::npos);

    // A fresh nonce per write: the same value never looks the same twice.
    EncryptedPrefs::SetString("Amount_energy", "1700000123");
    EXPECT_NE(rawValueOf("Amount_energy"), raw);
    EXPECT_EQ(EncryptedPrefs::GetString("Amount_energy"), "1700000123");

    // An empty value is still an entry: were it taken for missing, the default "none" would come
    // back.
    EncryptedPrefs::SetString("empty", "");
    EXPECT_EQ(EncryptedPrefs::GetString("empty", "none"), "");
}

TEST_F(EncryptedPrefsTest, EntriesSurviveReopeningTheStore) {
    EncryptedPrefs::SetString("LastClosedTime", "1700000000");
    PlayerPrefs::install(nullptr);
    {
        PreferenceStore reopened(dir / "prefs.db");
        PlayerPrefs::install(&reopened);
        ASSERT_TRUE(EncryptedPrefs::Init(kPassword, kSalt));
        EXPECT_EQ(EncryptedPrefs::GetString("LastClosedTime"), "1700000000");
        // Detached before the block ends, or PlayerPrefs would keep a pointer to a destroyed
        // store.
        PlayerPrefs::install(nullptr);
    }
    PlayerPrefs::install(&store);
}

TEST_F(EncryptedPrefsTest, WhatDoesNotOpenReadsAsMissing) {
    EncryptedPrefs::SetString("Amount_energy", "17");
    EncryptedPrefs::SetString("LastTimeAdded_energy", "1700000000");
    // Taken while the original pair is active, since another password or salt derives another
    // name.
    const std::string amountKey = *EncryptedPrefs::StoredKeyFor("Amount_energy");

    struct Case {
        const char* name;
        const char* password;
        const char* salt;
    };
    // Each case changes one character of one input, so password and salt are each shown to matter
    // alone.
    for (const Case& c : {Case{"other password", "pw43", kSalt}, Case{"other salt", kPassword, "saltsal7"}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(EncryptedPrefs::Init(c.password, c.salt));
        EXPECT_FALSE(EncryptedPrefs::HasKey("Amount_energy"));
        EXPECT_EQ(EncryptedPrefs::GetString("Amount_energy", "none"), "none");
    }
    ASSERT_TRUE(EncryptedPrefs::Init(kPassword, kSalt));

    // A value copied under another entry's key does not open there.
    store.setString(amountKey, rawValueOf("LastTimeAdded_energy"));
    // The copied value is intact and was encrypted with the same keys, so only its tie to the
    // entry's own key can make it fail.
    EXPECT_EQ(EncryptedPrefs::GetString("Amount_energy", "none"), "none");

    // Nor does a tampered or a foreign value.
    EncryptedPrefs::SetString("Amount_energy", "17");
    std::string tampered = store.getString(amountKey);
    // Swapping to 'B' when the character is already 'A' guarantees a real change. Both are base64
    // letters, so the text still decodes and the rejection must come from the decryption check. In
    // a value of 56 characters, index 28 changes.
    tampered[tampered.size() / 2] = tampered[tampered.size() / 2] == 'A' ? 'B' : 'A';
    store.setString(amountKey, tampered);
    EXPECT_FALSE(EncryptedPrefs::HasKey("Amount_energy"));
    for (const char* foreign : {"", "17", "not base64 !!", "AAAA"}) {
        store.setString(amountKey, foreign);
        EXPECT_EQ(EncryptedPrefs::GetString("Amount_energy", "none"), "none") << foreign;
    }

    EncryptedPrefs::DeleteKey("LastTimeAdded_energy");
    // Asked of the store itself, because EncryptedPrefs::HasKey is also false for an entry that is
    // present but does not open.
    EXPECT_FALSE(store.hasKey(*EncryptedPrefs::StoredKeyFor("LastTimeAdded_energy")));
}

// One damaged byte in prefs.db once made the energy read as missing, then 0 written over it
// without a word (3 of 50 random one-byte damages).
TEST_F(EncryptedPrefsTest, AnEntryThatNoLongerOpensIsDamageKeptAsideAndRestoredFromTheJournal) {
    EncryptedPrefs::SetString("Amount_energy", "17");
    const std::string amountKey = *EncryptedPrefs::StoredKeyFor("Amount_energy");
    std::string damaged = rawValueOf("Amount_energy");
    damaged[damaged.size() / 2] = damaged[damaged.size() / 2] == 'A' ? 'B' : 'A';
    ASSERT_TRUE(store.setString(amountKey, damaged));

    EXPECT_EQ(EncryptedPrefs::GetString("Amount_energy", "none"), "none") << "no journal to restore it from";
    ASSERT_EQ(store.warnings().size(), 1u);
    const std::string& warning = store.warnings().front();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(warning.rfind(
                  "Saved progress was damaged (an encrypted entry does not open); it reads as missing.", 0),
              0u)
        << warning;
    const size_t kept = warning.find("prefs.db.damaged-");
    ASSERT_NE(kept, std::string::npos) << warning;
    // The file name runs from kept to the end of the warning without its closing full stop. With
    // "x prefs.db.damaged-1.", kept is 2 and the last other character is at 19, so the length is
    // 19 + 1 - 2 = 18.
    const std::filesystem::path copy = dir / warning.substr(kept, warning.find_last_not_of('.') + 1 - kept);
    {
        PreferenceStore aside(copy);
        EXPECT_EQ(aside.getString(amountKey), damaged) << "the copy holds the damaged entry as it was found";
    }
    EXPECT_EQ(EncryptedPrefs::GetString("Amount_energy", "none"), "none");
    EXPECT_EQ(store.warnings().size(), 1u) << "told once, copied once";

    // With the write journal attached, the entry's last committed value comes back.
    store.journalWrites(std::make_unique<WriteJournal>(dir / "journal.txt"));
    EncryptedPrefs::SetString("Amount_energy", "23");
    const std::string sound = rawValueOf("Amount_energy");
    damaged = sound;
    damaged[damaged.size() / 2] = damaged[damaged.size() / 2] == 'A' ? 'B' : 'A';
    // A later write to another key means the entry must be found by its key, not as the newest
    // write.
    ASSERT_TRUE(store.setString("unrelated", "x"));
    PlayerPrefs::install(nullptr);
    {
        sqlite3_stmt* raw = nullptr;
        // Plain SQL bypasses setString, which would journal the damaged text as the latest
        // committed value and leave nothing sound to restore.
        ASSERT_EQ(sqlite3_prepare_v2(store.handle(), "UPDATE prefs SET value = ?1 WHERE key = ?2", -1, &raw,
                                     nullptr),
                  SQLITE_OK);
        sqlite3_bind_text(raw, 1, damaged.data(), static_cast<int>(damaged.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(raw, 2, amountKey.data(), static_cast<int>(amountKey.size()), SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(raw), SQLITE_DONE) << "damaged behind the journal's back";
        sqlite3_finalize(raw);
    }
    PlayerPrefs::install(&store);
    EXPECT_EQ(EncryptedPrefs::GetString("Amount_energy", "none"), "23");
    // Encrypting "23" again would use a fresh nonce and give different text, so equality shows
    // that the stored text itself came back.
    EXPECT_EQ(rawValueOf("Amount_energy"), sound) << "written back as it was committed";
    EXPECT_NE(store.warnings().back().find("restored from the write journal"), std::string::npos)
        << store.warnings().back();
}

// Players' stores hold entries written by earlier versions: the key derivation (Argon2id with the
// interactive limits, then the two subkeys) must give the very same keys, derived on the spot or
// on the worker thread the windowed game starts.
TEST(EncryptedPrefsCompatibilityTest, EntriesWrittenByEarlierVersionsStillOpen) {
    TempDir dir;
    PreferenceStore store{dir / "prefs.db"};
    PlayerPrefs::install(&store);
    const Settings defaults;
    const std::string storedKey = "7e6d1f23f672d9dce30034c373eedd623ac2c15650ff2042b09e750dc030896b";
    // Stored as fixed text rather than through SetString, so a change to the derivation or the
    // format cannot alter both sides and go unnoticed.
    store.setString(storedKey, "66xOUnQZk/kEIHbDzoLOk9QI4oNRK4Tz0+/XWKc0vL/I/dUZx2p3IkEm");  // "23"

    ASSERT_TRUE(EncryptedPrefs::Init(defaults.encryptionPassword(), defaults.encryptionSalt()));
    EXPECT_EQ(EncryptedPrefs::StoredKeyFor("Amount_energy"), storedKey);
    EXPECT_EQ(EncryptedPrefs::GetString("Amount_energy"), "23");

    // Another pair, derived on a worker: Init returns at once, the first read waits for it.
    const std::string password = "pw77", salt = "pepper77";
    EncryptedPrefs::Prepare(password, salt);
    ASSERT_TRUE(EncryptedPrefs::Init(password, salt));
    EncryptedPrefs::SetString("Amount_energy", "5");
    EXPECT_EQ(EncryptedPrefs::GetString("Amount_energy"), "5");
    ASSERT_TRUE(EncryptedPrefs::Init(defaults.encryptionPassword(), defaults.encryptionSalt()));
    EXPECT_EQ(EncryptedPrefs::GetString("Amount_energy"), "23") << "each pair keeps its own entries";
    PlayerPrefs::install(nullptr);
}
