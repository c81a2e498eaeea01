/*
 * Works out the data, cache and config folders from an override or the environment, and creates
 * them or moves a config file only on request. resolve() builds the object, and an empty dataDir_
 * marks failure, with the reason in lastError_. The environment comes in as a function, so the
 * lookup need not depend on the real process variables. File operations take an error_code, so
 * their failures end up in return values, lastError_ or a note rather than in filesystem
 * exceptions.
 */
#include "platform/DataFolders.hpp"

#include <cstdlib>

namespace fs = std::filesystem;

namespace {

// An XDG base folder counts only when set to an absolute path.
std::optional<fs::path> absoluteVariable(const DataFolders::Environment& environment, const char* name) {
    const std::optional<std::string> value = environment(name);
    if (!value || value->empty()) return std::nullopt;
    fs::path path(*value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

// $<xdgVariable>/ferrowin, else $HOME/<homeRelative>/ferrowin; empty when neither is usable.
fs::path baseFolder(const DataFolders::Environment& environment, const char* xdgVariable,
                    const char* homeRelative) {
    // With XDG_DATA_HOME=/srv/data the data folder is /srv/data/ferrowin; with the relative value
    // "data" it is ignored, and HOME=/home/user gives /home/user/.local/share/ferrowin.
    if (auto xdg = absoluteVariable(environment, xdgVariable)) return *xdg / DataFolders::kAppFolder;
    if (auto home = absoluteVariable(environment, "HOME"))
        return *home / homeRelative / DataFolders::kAppFolder;
    return {};
}

std::string quoted(const fs::path& path) {
    return "\"" + path.string() + "\"";
}

}  // namespace

DataFolders::Environment DataFolders::processEnvironment() {
    return [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (value == nullptr) return std::nullopt;
        // Copied, because a later change to the environment may invalidate the pointer from
        // getenv.
        return std::string(value);
    };
}

DataFolders DataFolders::resolve(const std::optional<fs::path>& dataDirOverride,
                                 const Environment& environment) {
    DataFolders folders;
    if (dataDirOverride) {
        if (dataDirOverride->empty()) {
            folders.lastError_ = "--data-dir was given an empty folder name";
            return folders;
        }
        std::error_code ec;
        fs::path absolute = fs::absolute(*dataDirOverride, ec);
        if (ec) {
            folders.lastError_ = "--data-dir " + quoted(*dataDirOverride) + ": " + ec.message();
            return folders;
        }
        // This works on the text alone, so the folder need not exist: /tmp/a/../b becomes /tmp/b.
        folders.dataDir_ = absolute.lexically_normal();
        folders.cacheDir_ = folders.dataDir_ / kCacheSubfolder;
        folders.configDir_ = folders.dataDir_;
        return folders;
    }
    folders.dataDir_ = baseFolder(environment, "XDG_DATA_HOME", ".local/share");
    folders.cacheDir_ = baseFolder(environment, "XDG_CACHE_HOME", ".cache");
    folders.configDir_ = baseFolder(environment, "XDG_CONFIG_HOME", ".config");
    // Only an XDG_DATA_HOME known and no HOME: the settings stay with the data.
    if (folders.configDir_.empty()) folders.configDir_ = folders.dataDir_;
    // The data folder decides: without it, a usable XDG_CACHE_HOME or XDG_CONFIG_HOME is dropped
    // as well. The cache folder alone may still be empty, when XDG_DATA_HOME is usable but neither
    // XDG_CACHE_HOME nor HOME is, and createCacheDir() then fails.
    if (folders.dataDir_.empty()) {
        folders.cacheDir_.clear();
        folders.configDir_.clear();
        folders.lastError_ =
            "cannot tell where to keep the game's data: neither XDG_DATA_HOME nor HOME is set "
            "to an absolute path; pass --data-dir";
    }
    return folders;
}

fs::path DataFolders::adoptConfigFile(std::string_view name, std::string& note) {
    const fs::path target = configFile(name);
    const fs::path old = dataFile(name);
    std::error_code ec;
    if (configDir_ == dataDir_ || !fs::exists(old, ec)) return target;
    // This check must come before the move, since rename would replace an existing target.
    if (fs::exists(target, ec)) {
        note = "both " + quoted(target) + " and the earlier " + quoted(old) + " exist; using " +
               quoted(target) + " and leaving the other alone";
        return target;
    }
    if (!createFolder(configDir_, "config folder")) {
        note = lastError_ + "; reading " + quoted(old) + " where it is";
        return old;
    }
    fs::rename(old, target, ec);
    if (ec == std::errc::cross_device_link) {
        // Another file system: copy, and remove the original only once the copy is complete.
        ec.clear();
        std::error_code ignored;
        // A failed copy may leave a partial target, which the next call would prefer to the old
        // file, so it is removed. The cleanup has its own error code because ec still decides the
        // result below.
        if (!fs::copy_file(old, target, ec)) fs::remove(target, ignored);
        if (!ec) fs::remove(old, ignored);
    }
    if (ec) {
        note = "cannot move " + quoted(old) + " to " + quoted(target) + " (" + ec.message() +
               "); reading it where it is";
        return old;
    }
    note = "moved " + quoted(old) + " to " + quoted(target);
    return target;
}

bool DataFolders::createDataDir() {
    return createFolder(dataDir_, "data folder");
}

bool DataFolders::createCacheDir() {
    return createFolder(cacheDir_, "cache folder");
}

bool DataFolders::createFolder(const fs::path& folder, std::string_view what) {
    if (folder.empty()) {
        // lastError_ may already hold the reason from resolve(), so it is carried into the new
        // message.
        lastError_ = "no " + std::string(what) + " is known" + (lastError_.empty() ? "" : ": " + lastError_);
        return false;
    }
    std::error_code ec;
    // A folder that already exists keeps its permissions.
    if (fs::is_directory(folder, ec)) return true;
    if (fs::exists(folder, ec)) {
        lastError_ = "the " + std::string(what) + " " + quoted(folder) + " exists but is not a folder";
        return false;
    }
    fs::create_directories(folder, ec);
    if (ec) {
        lastError_ = "cannot create the " + std::string(what) + " " + quoted(folder) + ": " + ec.message();
        return false;
    }
    // Player data is private to the player.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
    return true;
}
