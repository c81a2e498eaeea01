/*
 * Picks the data folder from the first source that applies; only the installed folder is checked,
 * by its levels subfolder.
 */
#include "platform/GameData.hpp"

#include <cstdlib>
#include <system_error>

namespace {
std::filesystem::path installedRoot() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    // A binary at /usr/bin/game gives /usr/share/ferrowin.
    std::filesystem::path candidate = exe.parent_path().parent_path() / "share" / "ferrowin";
    return std::filesystem::is_directory(candidate / "levels", ec) ? candidate : std::filesystem::path{};
}
}  // namespace

std::filesystem::path GameData::root() {
    if (const char* env = std::getenv("FERROWIN_DATA"); env && *env) return env;
    // Looked up once per process, whereas the environment variable is read at each call.
    static const std::filesystem::path installed = installedRoot();
    if (!installed.empty()) return installed;
    return FERROWIN_SOURCE_DATA_DIR;
}
