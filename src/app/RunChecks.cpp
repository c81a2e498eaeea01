/*
 * Looks at the file system on behalf of the command line and words the answers for the user. The
 * two checks stop at the first condition that fails, put the reason in `error` and return false;
 * on success `error` is left as it was. The scene list is put together from the registry's names
 * and the level numbers found in a folder.
 */
#include "app/RunChecks.hpp"

#include <unistd.h>

#include <vector>

#include "engine/SceneRegistry.hpp"
#include "scenes/LevelSelectionScene.hpp"

namespace fs = std::filesystem;

namespace {
std::string quoted(const fs::path& path) {
    return "\"" + path.string() + "\"";
}

// "Level1-Level3, Level5": runs of consecutive level numbers shortened.
std::string levelRanges(const std::vector<int>& numbers) {
    std::string out;
    // Each pass handles one run: j walks to its last number, then i resumes after it. 1, 2, 4
    // gives "Level1-Level2, Level4". The numbers must be ascending, and a repeated one starts a
    // new run.
    for (size_t i = 0; i < numbers.size();) {
        size_t j = i;
        while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) ++j;
        if (!out.empty()) out += ", ";
        out += "Level" + std::to_string(numbers[i]);
        if (j > i) out += "-Level" + std::to_string(numbers[j]);
        i = j + 1;
    }
    return out;
}
}  // namespace

bool RunChecks::outputFile(const std::string& option, const fs::path& file, std::string& error) {
    std::error_code ec;
    // A bare name such as "shot.png" has no parent path, so the current folder is checked.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, ec)) {
        error =
            "option " + option + ": the folder " + quoted(folder) + " of " + quoted(file) + " does not exist";
        return false;
    }
    // Creating a file takes both write and search permission on its folder.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        error = "option " + option + ": the folder " + quoted(folder) + " is not writable";
        return false;
    }
    if (fs::exists(file, ec) && (!fs::is_regular_file(file, ec) || ::access(file.c_str(), W_OK) != 0)) {
        error = "option " + option + ": " + quoted(file) + " is not a file that can be written";
        return false;
    }
    return true;
}

bool RunChecks::levelsFolder(const fs::path& folder, std::string& error) {
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return true;
    error = fs::exists(folder, ec) ? "the levels folder " + quoted(folder) + " is not a folder"
                                   : "the levels folder " + quoted(folder) + " does not exist";
    return false;
}

std::string RunChecks::knownScenes(const SceneRegistry& registry, const fs::path& levelsFolder) {
    std::string out;
    for (const std::string& name : registry.names()) out += (out.empty() ? "" : ", ") + name;
    const std::string levels = levelRanges(LevelSelectionScene::levelNumbers(levelsFolder));
    if (!levels.empty()) out += (out.empty() ? "" : ", ") + levels;
    return out;
}
