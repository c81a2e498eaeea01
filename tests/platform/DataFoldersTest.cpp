/*
 * Checks how DataFolders turns an override path or environment variables into data, cache and
 * config folders, creates them, and moves a settings file from the data folder to the config
 * folder. Each test passes resolve a lookup function over a map, so a case states exactly the
 * variables it offers, and then inspects the returned paths or real files under a TempDir. resolve
 * only works out paths; directories appear on disk through the create calls, or when
 * adoptConfigFile has a file to move. Failures are read from lastError, or from the note that
 * adoptConfigFile fills in.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "TempDir.hpp"
#include "platform/DataFolders.hpp"

namespace fs = std::filesystem;

namespace {

// The lambda captures the map by value, so the lookup stays usable after this function returns. A
// name that is absent gives nullopt while one mapped to "" gives an empty string, which lets a
// case offer a variable that is set but empty.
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
        // nullopt stands for no override at all. An empty path is a different input, and
        // NoUsableFolderIsAClearError expects it to be refused.
        std::optional<fs::path> dataDirOverride;
        std::map<std::string, std::string> variables;
        fs::path data;
        // Empty when no base for the cache can be found. The last row has neither XDG_CACHE_HOME
        // nor HOME, expects "" here, and still expects valid() to hold, so a missing cache folder
        // alone is no error.
        fs::path cache;
        fs::path config;
    };
    // All four variables are set together, so the first row shows the override beating them and
    // the second shows the XDG values beating HOME: /x/data/ferrowin, not
    // /home/p/.local/share/ferrowin.
    const std::map<std::string, std::string> all = {{"XDG_DATA_HOME", "/x/data"},
                                                    {"XDG_CACHE_HOME", "/x/cache"},
                                                    {"XDG_CONFIG_HOME", "/x/config"},
                                                    {"HOME", "/home/p"}};
    const Case cases[] = {
        {"--data-dir keeps everything in one folder, cache inside it", fs::path("/tmp/run"), all, "/tmp/run",
         "/tmp/run/cache", "/tmp/run"},
        {"XDG folders", std::nullopt, all, "/x/data/ferrowin", "/x/cache/ferrowin", "/x/config/ferrowin"},
        {"HOME only",
         std::nullopt,
         {{"HOME", "/home/p"}},
         "/home/p/.local/share/ferrowin",
         "/home/p/.cache/ferrowin",
         "/home/p/.config/ferrowin"},
        {"relative and empty XDG values are ignored",
         std::nullopt,
         {{"XDG_DATA_HOME", "rel/data"},
          {"XDG_CACHE_HOME", ""},
          {"XDG_CONFIG_HOME", "cfg"},
          {"HOME", "/home/p"}},
         "/home/p/.local/share/ferrowin",
         "/home/p/.cache/ferrowin",
         "/home/p/.config/ferrowin"},
        {"no HOME and no config base: the settings stay with the data",
         std::nullopt,
         {{"XDG_DATA_HOME", "/x/data"}},
         "/x/data/ferrowin",
         "",
         "/x/data/ferrowin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DataFolders folders = DataFolders::resolve(c.dataDirOverride, environment(c.variables));
        EXPECT_TRUE(folders.valid()) << folders.lastError();
        EXPECT_EQ(folders.dataDir(), c.data);
        EXPECT_EQ(folders.cacheDir(), c.cache);
        EXPECT_EQ(folders.configDir(), c.config);
    }
}

// Earlier versions kept settings.json in the data folder; it now belongs in the config folder.
TEST(DataFoldersTest, ASettingsFileLeftInTheDataFolderMovesToTheConfigFolderOnce) {
    TempDir dir;
    const std::map<std::string, std::string> xdg = {{"XDG_DATA_HOME", (dir / "data").string()},
                                                    {"XDG_CONFIG_HOME", (dir / "config").string()}};
    DataFolders folders = DataFolders::resolve(std::nullopt, environment(xdg));
    // resolve has made nothing on disk yet, and the ofstream further down cannot create a missing
    // parent folder, so the data folder must exist first.
    ASSERT_TRUE(folders.createDataDir());
    const fs::path old = folders.dataFile("settings.json"), moved = folders.configFile("settings.json");
    std::string note;
    // With no file in either folder the config path is still returned, as the place where a new
    // settings file belongs.
    EXPECT_EQ(folders.adoptConfigFile("settings.json", note), moved) << "nothing to move";
    EXPECT_TRUE(note.empty()) << note;
    EXPECT_FALSE(fs::exists(folders.configDir())) << "nothing made for a file that is not there";

    // The temporary stream is closed at the end of this statement, so the whole text is in the
    // file before the move.
    std::ofstream(old) << R"({"adAppId": "mine"})";
    // The config folder did not exist a moment ago, so this call has to create it before the file
    // can move there.
    EXPECT_EQ(folders.adoptConfigFile("settings.json", note), moved);
    EXPECT_NE(note.find("moved"), std::string::npos) << note;
    EXPECT_FALSE(fs::exists(old));
    std::ifstream in(moved);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), R"({"adAppId": "mine"})");

    // A copy put back in the data folder is no longer read: the config folder's wins.
    std::ofstream(old) << R"({"adAppId": "old"})";
    // Emptied so that the next search can match only what the next call writes, not the message
    // about the move.
    note.clear();
    EXPECT_EQ(folders.adoptConfigFile("settings.json", note), moved);
    EXPECT_NE(note.find("leaving the other alone"), std::string::npos) << note;
    EXPECT_TRUE(fs::exists(old));
}

// When the config folder cannot be made, adoptConfigFile returns the path in the data folder, so
// the caller still reads the existing settings and the note tells where they stayed.
TEST(DataFoldersTest, WhenTheSettingsCannotMoveTheyAreReadWhereTheyAre) {
    TempDir dir;
    // A regular file occupies the config folder's own path, which makes creating a directory there
    // fail.
    std::ofstream(dir / "config") << "a file where the config folder would go";
    DataFolders folders =
        DataFolders::resolve(std::nullopt, environment({{"XDG_DATA_HOME", (dir / "data").string()},
                                                        {"XDG_CONFIG_HOME", (dir / "config").string()}}));
    ASSERT_TRUE(folders.createDataDir());
    std::ofstream(folders.dataFile("settings.json")) << "{}";
    std::string note;
    EXPECT_EQ(folders.adoptConfigFile("settings.json", note), folders.dataFile("settings.json"));
    EXPECT_NE(note.find("where it is"), std::string::npos) << note;

    // With --data-dir the config folder is the data folder: nothing moves.
    DataFolders one = DataFolders::resolve(dir / "data", environment({}));
    note.clear();
    // Source and destination are the same path here, so the file written above must not be treated
    // as a leftover, and there is nothing to report.
    EXPECT_EQ(one.adoptConfigFile("settings.json", note), dir / "data" / "settings.json");
    EXPECT_TRUE(note.empty()) << note;
}

TEST(DataFoldersTest, RelativeOverrideBecomesAbsolute) {
    const DataFolders folders = DataFolders::resolve(fs::path("run/data"), environment({}));
    EXPECT_TRUE(folders.dataDir().is_absolute());
    // The relative path is joined to the current directory and normalised without touching the
    // disk: run from /work, "run/data" becomes /work/run/data.
    EXPECT_EQ(folders.dataDir(), (fs::current_path() / "run/data").lexically_normal());
}

// Two inputs leave no data folder: a relative HOME with no other base, and an empty override. Both
// must give an error that points the user to --data-dir.
TEST(DataFoldersTest, NoUsableFolderIsAClearError) {
    DataFolders folders = DataFolders::resolve(std::nullopt, environment({{"HOME", "relative"}}));
    EXPECT_FALSE(folders.valid());
    EXPECT_NE(folders.lastError().find("--data-dir"), std::string::npos) << folders.lastError();
    // Creating on an unresolved object reports false.
    EXPECT_FALSE(folders.createDataDir());

    DataFolders empty = DataFolders::resolve(fs::path(""), environment({}));
    EXPECT_FALSE(empty.valid());
    EXPECT_NE(empty.lastError().find("--data-dir"), std::string::npos) << empty.lastError();
}

TEST(DataFoldersTest, FoldersAreCreatedOnDemandPrivateToTheOwner) {
    TempDir dir;
    // Neither a nor a/b exists, so createDataDir has to make the missing parent as well.
    DataFolders folders = DataFolders::resolve(dir / "a/b", environment({}));
    EXPECT_FALSE(fs::exists(folders.dataDir()));
    ASSERT_TRUE(folders.createDataDir()) << folders.lastError();
    ASSERT_TRUE(folders.createCacheDir()) << folders.lastError();
    EXPECT_TRUE(fs::is_directory(dir / "a/b/cache"));
    // owner_all is mode 0700, and the comparison is exact: one group or other bit would fail it.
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
    // The cache lies inside the data folder, so the same file blocks it too. lastError must now
    // contain the longer path, data/cache, which the message checked before this call was not
    // asked to name.
    EXPECT_FALSE(folders.createCacheDir());
    EXPECT_NE(folders.lastError().find((dir / "data/cache").string()), std::string::npos)
        << folders.lastError();
}
