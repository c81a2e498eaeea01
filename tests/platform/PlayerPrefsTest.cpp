/*
 * Checks that the static PlayerPrefs calls reach the store that was installed, and fall back to
 * the caller's default when there is none. The installed pointer is shared by the whole process,
 * so each test sets it before its other calls.
 */
#include <gtest/gtest.h>

#include "TempDir.hpp"
#include "platform/PlayerPrefs.hpp"
#include "platform/PreferenceStore.hpp"

TEST(PlayerPrefsTest, WithoutAStoreReadsGiveTheDefaultAndWritesDoNothing) {
    PlayerPrefs::install(nullptr);
    PlayerPrefs::SetInt("gold", 5);
    PlayerPrefs::SetFloat("pinSpeed", 3.0f);
    PlayerPrefs::SetString("name", "x");
    PlayerPrefs::DeleteKey("gold");
    PlayerPrefs::DeleteAll();
    EXPECT_EQ(PlayerPrefs::GetInt("gold", 9), 9);
    EXPECT_EQ(PlayerPrefs::GetFloat("pinSpeed", 15.0f), 15.0f);
    EXPECT_EQ(PlayerPrefs::GetString("name", "none"), "none");
    EXPECT_FALSE(PlayerPrefs::HasKey("gold"));
}

TEST(PlayerPrefsTest, ReachesTheInstalledStore) {
    TempDir dir;
    PreferenceStore store(dir / "prefs.db");
    PlayerPrefs::install(&store);
    EXPECT_EQ(PlayerPrefs::store(), &store);

    PlayerPrefs::SetInt("gold", 5);
    PlayerPrefs::SetFloat("pinSpeed", 3.5f);
    PlayerPrefs::SetString("name", "Ferro");
    EXPECT_EQ(store.getInt("gold", 0), 5);
    EXPECT_EQ(PlayerPrefs::GetFloat("pinSpeed"), 3.5f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ferro");
    // The key exists but holds a string, so reading it as an int gives the default.
    EXPECT_EQ(PlayerPrefs::GetInt("name", -1), -1);

    PlayerPrefs::DeleteKey("gold");
    EXPECT_FALSE(PlayerPrefs::HasKey("gold"));
    EXPECT_TRUE(PlayerPrefs::HasKey("name"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(store.hasKey("name"));
    // The store is a local of this test, so the shared pointer is cleared before it goes out of
    // scope.
    PlayerPrefs::install(nullptr);
}
