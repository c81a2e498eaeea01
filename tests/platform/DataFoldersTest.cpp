#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "TempDir.hpp"
#include "platform/DataFolders.hpp"

namespace fs = std::filesystem;

namespace {

DataFolders::Environment environment(std::map<std::string, std::string> variables) {
    return [variables](const char* name) -> std::optional<std::string> {
        auto found = variables.find(name);
        if (found == variables.end()) return std::nullopt;
        return found->second;
    };
}

}  // namespace

TEST(DataFoldersTest, FoldersFollowTheOverrideThenXdgThenHome) {
    struct Case {
        const char* name;
        std::optional<fs::path> dataDirOverride;
        std::map<std::string, std::string> variables;
        fs::path data;
        fs::path cache;
    };
    const std::map<std::string, std::string> all = {
        {"XDG_DATA_HOME", "/x/data"}, {"XDG_CACHE_HOME", "/x/cache"}, {"HOME", "/home/p"}};
    const Case cases[] = {
        {"--data-dir wins, cache inside it", fs::path("/tmp/run"), all, "/tmp/run", "/tmp/run/cache"},
        {"XDG folders", std::nullopt, all, "/x/data/ferrowin", "/x/cache/ferrowin"},
        {"HOME only",
         std::nullopt,
         {{"HOME", "/home/p"}},
         "/home/p/.local/share/ferrowin",
         "/home/p/.cache/ferrowin"},
        {"relative and empty XDG values are ignored",
         std::nullopt,
         {{"XDG_DATA_HOME", "rel/data"}, {"XDG_CACHE_HOME", ""}, {"HOME", "/home/p"}},
         "/home/p/.local/share/ferrowin",
         "/home/p/.cache/ferrowin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DataFolders folders = DataFolders::resolve(c.dataDirOverride, environment(c.variables));
        EXPECT_TRUE(folders.valid()) << folders.lastError();
        EXPECT_EQ(folders.dataDir(), c.data);
        EXPECT_EQ(folders.cacheDir(), c.cache);
    }
}

TEST(DataFoldersTest, RelativeOverrideBecomesAbsolute) {
    const DataFolders folders = DataFolders::resolve(fs::path("run/data"), environment({}));
    EXPECT_TRUE(folders.dataDir().is_absolute());
    EXPECT_EQ(folders.dataDir(), (fs::current_path() / "run/data").lexically_normal());
}

TEST(DataFoldersTest, NoUsableFolderIsAClearError) {
    DataFolders folders = DataFolders::resolve(std::nullopt, environment({{"HOME", "relative"}}));
    EXPECT_FALSE(folders.valid());
    EXPECT_NE(folders.lastError().find("--data-dir"), std::string::npos) << folders.lastError();
    EXPECT_FALSE(folders.createDataDir());

    DataFolders empty = DataFolders::resolve(fs::path(""), environment({}));
    EXPECT_FALSE(empty.valid());
    EXPECT_NE(empty.lastError().find("--data-dir"), std::string::npos) << empty.lastError();
}

TEST(DataFoldersTest, FoldersAreCreatedOnDemandPrivateToTheOwner) {
    TempDir dir;
    DataFolders folders = DataFolders::resolve(dir / "a/b", environment({}));
    EXPECT_FALSE(fs::exists(folders.dataDir()));
    ASSERT_TRUE(folders.createDataDir()) << folders.lastError();
    ASSERT_TRUE(folders.createCacheDir()) << folders.lastError();
    EXPECT_TRUE(fs::is_directory(dir / "a/b/cache"));
    EXPECT_EQ(fs::status(folders.dataDir()).permissions(), fs::perms::owner_all);
    EXPECT_TRUE(folders.createDataDir());  // already there
    EXPECT_EQ(folders.dataFile("prefs.db"), dir / "a/b/prefs.db");
}

TEST(DataFoldersTest, AFileInTheWayIsAnErrorNamingTheFolder) {
    TempDir dir;
    std::ofstream(dir / "data") << "x";
    DataFolders folders = DataFolders::resolve(dir / "data", environment({}));
    EXPECT_FALSE(folders.createDataDir());
    EXPECT_NE(folders.lastError().find((dir / "data").string()), std::string::npos) << folders.lastError();
    EXPECT_FALSE(folders.createCacheDir());
    EXPECT_NE(folders.lastError().find((dir / "data/cache").string()), std::string::npos)
        << folders.lastError();
}
