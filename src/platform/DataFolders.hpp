#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Where the game keeps what it stores between runs.
//   data folder:   --data-dir DIR, else $XDG_DATA_HOME/ferrowin, else ~/.local/share/ferrowin
//   config folder: DIR with --data-dir (everything in one folder), else $XDG_CONFIG_HOME/ferrowin,
//                  else ~/.config/ferrowin
//   cache folder:  DIR/cache with --data-dir (so a test run stays inside its own folder), else
//                  $XDG_CACHE_HOME/ferrowin, else ~/.cache/ferrowin
// XDG variables that are empty or relative are ignored, as the XDG base-directory rules ask.
// Nothing is created until asked; folders are created on demand with owner-only permissions.
class DataFolders {
  public:
    // Looks up an environment variable; nullopt when unset.
    using Environment = std::function<std::optional<std::string>(const char* name)>;

    static constexpr const char* kAppFolder = "ferrowin";
    static constexpr const char* kCacheSubfolder = "cache";

    // Reads the process's own environment (getenv).
    static Environment processEnvironment();
    // `dataDirOverride` is the value of --data-dir when it was given.
    static DataFolders resolve(const std::optional<std::filesystem::path>& dataDirOverride,
                               const Environment& environment = processEnvironment());

    // False when no data folder could be worked out (lastError says why).
    bool valid() const { return !dataDir_.empty(); }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    const std::filesystem::path& cacheDir() const { return cacheDir_; }
    const std::filesystem::path& configDir() const { return configDir_; }
    // A file of that name in each folder; nothing is checked or created.
    std::filesystem::path dataFile(std::string_view name) const { return dataDir_ / name; }
    std::filesystem::path cacheFile(std::string_view name) const { return cacheDir_ / name; }
    std::filesystem::path configFile(std::string_view name) const { return configDir_ / name; }

    // The config file `name`, which earlier versions kept in the data folder: a copy found there
    // (and none in the config folder yet) is moved to the config folder, so it is read from the
    // data folder this once and never again. When both exist the config folder's wins and the
    // old copy is left alone. When the move fails the old copy is read where it is. `note` tells
    // what happened, when anything did.
    std::filesystem::path adoptConfigFile(std::string_view name, std::string& note);

    // Create the folder (with its parents) when missing. False, with lastError naming the folder,
    // when it cannot be created or a file is in its way.
    bool createDataDir();
    bool createCacheDir();

    const std::string& lastError() const { return lastError_; }

  private:
    bool createFolder(const std::filesystem::path& folder, std::string_view what);

    std::filesystem::path dataDir_;
    std::filesystem::path cacheDir_;
    std::filesystem::path configDir_;
    std::string lastError_;
};
