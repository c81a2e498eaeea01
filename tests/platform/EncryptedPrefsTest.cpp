#include <gtest/gtest.h>

#include "TempDir.hpp"
#include "platform/EncryptedPrefs.hpp"
#include "platform/PlayerPrefs.hpp"
#include "platform/PreferenceStore.hpp"

class EncryptedPrefsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        PlayerPrefs::install(&store);
        ASSERT_TRUE(EncryptedPrefs::Init(kPassword, kSalt));
    }
    void TearDown() override { PlayerPrefs::install(nullptr); }

    std::string rawValueOf(const std::string& key) {
        return store.getString(*EncryptedPrefs::StoredKeyFor(key));
    }

    static constexpr const char* kPassword = "pw42";
    static constexpr const char* kSalt = "saltsalt";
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
        PlayerPrefs::install(nullptr);
    }
    PlayerPrefs::install(&store);
}

TEST_F(EncryptedPrefsTest, WhatDoesNotOpenReadsAsMissing) {
    EncryptedPrefs::SetString("Amount_energy", "17");
    EncryptedPrefs::SetString("LastTimeAdded_energy", "1700000000");
    const std::string amountKey = *EncryptedPrefs::StoredKeyFor("Amount_energy");

    struct Case {
        const char* name;
        const char* password;
        const char* salt;
    };
    for (const Case& c : {Case{"other password", "pw43", kSalt}, Case{"other salt", kPassword, "saltsal7"}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(EncryptedPrefs::Init(c.password, c.salt));
        EXPECT_FALSE(EncryptedPrefs::HasKey("Amount_energy"));
        EXPECT_EQ(EncryptedPrefs::GetString("Amount_energy", "none"), "none");
    }
    ASSERT_TRUE(EncryptedPrefs::Init(kPassword, kSalt));

    // A value copied under another entry's key does not open there.
    store.setString(amountKey, rawValueOf("LastTimeAdded_energy"));
    EXPECT_EQ(EncryptedPrefs::GetString("Amount_energy", "none"), "none");

    // Nor does a tampered or a foreign value.
    EncryptedPrefs::SetString("Amount_energy", "17");
    std::string tampered = store.getString(amountKey);
    tampered[tampered.size() / 2] = tampered[tampered.size() / 2] == 'A' ? 'B' : 'A';
    store.setString(amountKey, tampered);
    EXPECT_FALSE(EncryptedPrefs::HasKey("Amount_energy"));
    for (const char* foreign : {"", "17", "not base64 !!", "AAAA"}) {
        store.setString(amountKey, foreign);
        EXPECT_EQ(EncryptedPrefs::GetString("Amount_energy", "none"), "none") << foreign;
    }

    EncryptedPrefs::DeleteKey("LastTimeAdded_energy");
    EXPECT_FALSE(store.hasKey(*EncryptedPrefs::StoredKeyFor("LastTimeAdded_energy")));
}
