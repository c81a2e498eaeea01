#include <gtest/gtest.h>

#include "StoredGameTest.hpp"
#include "engine/Scene.hpp"
#include "platform/PlayerPrefs.hpp"
#include "shell/StoreWarningBanner.hpp"
#include "ui/BackKey.hpp"
#include "ui/Text.hpp"
#include "ui/UiLookup.hpp"

namespace {
class StoreWarningBannerTest : public StoredGameTest {
  protected:
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->runFrame(Time::fixedDeltaTime);
    }
    StoreWarningBanner* banner() { return engine->scene().findObjectOfType<StoreWarningBanner>(); }
    void back() {
        engine->input().keyDown(BackKey::kKeyName);
        frames(1);
        engine->input().keyUp(BackKey::kKeyName);
    }
};

// The player hears about progress that is not kept in the window, not only in a log, on every
// screen, until they close the banner; a new problem brings it back.
TEST_F(StoreWarningBannerTest, AFailedSaveShowsABannerUntilThePlayerClosesIt) {
    ASSERT_TRUE(engine->loadSceneNow("MainMenu"));
    frames(2);
    ASSERT_NE(banner(), nullptr);
    EXPECT_FALSE(banner()->showing()) << "nothing to say";

    ASSERT_TRUE(store->exec("PRAGMA query_only = 1"));
    PlayerPrefs::SetInt("gold", 5);
    frames(1);
    ASSERT_TRUE(banner()->showing());
    EXPECT_EQ(banner()->label()->text.rfind("Progress cannot be saved: writing to prefs.db failed", 0), 0u)
        << banner()->label()->text;

    ASSERT_TRUE(engine->loadSceneNow("LevelSelection"));
    frames(1);
    EXPECT_TRUE(banner()->showing()) << "it follows the player to the next screen";
    EXPECT_EQ(engine->scene().findObjectsOfType<StoreWarningBanner>().size(), 1u);

    back();
    EXPECT_FALSE(banner()->showing()) << "back closes the banner before it leaves the screen";
    EXPECT_EQ(engine->scene().name(), "LevelSelection");
    PlayerPrefs::SetInt("gold", 6);  // the same problem again: nothing new to say
    frames(1);
    EXPECT_FALSE(banner()->showing());
}
}  // namespace
