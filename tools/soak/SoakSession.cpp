#include "SoakSession.hpp"

#include <fstream>

namespace {
struct Entry {
    const char* name;
    const char* scene;
};
// Menu to level selection, level 1 won, the next level lost, home, quit.
// All levels opened from the developer strip, level 2 lost, restarted and lost again, home.
// Level 1 paused (Escape and the app sent away, the clock moved on 25 minutes), resumed, won.
// The developer strip: all levels opened, the shop's window, away with the clock set back, the
// store cleared and the levels opened again, level selection and home.
constexpr Entry kSessions[] = {
    {"menu-win-lose", "MainMenu"},
    {"lose-restart", "MainMenu"},
    {"pause-clock", "Level1"},
    {"menu-developer", "MainMenu"},
};
// Far more than any session needs; the scripts quit on their own.
constexpr int kMaxFrames = 2000;
}  // namespace

std::vector<SoakSession> SoakSession::all(const std::filesystem::path& soakDir) {
    std::vector<SoakSession> sessions;
    for (const Entry& entry : kSessions)
        sessions.push_back(
            {entry.name, entry.scene, soakDir / "sessions" / (std::string(entry.name) + ".json")});
    return sessions;
}

std::vector<std::string> SoakSession::arguments(const std::filesystem::path& dataDir,
                                                const std::filesystem::path& levels,
                                                unsigned long long seed) const {
    return {"--headless",
            "--data-dir",
            dataDir.string(),
            "--levels",
            levels.string(),
            "--scene",
            scene,
            "--input",
            script.string(),
            "--frames",
            std::to_string(kMaxFrames),
            "--seed",
            std::to_string(seed)};
}

bool SoakSession::prepareFolder(const std::filesystem::path& dataDir, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    std::ofstream settings(dataDir / "settings.json", std::ios::trunc);
    settings << R"({ "developerMenu": "on",
  "versionUrl": "http://127.0.0.1:9/version.txt",
  "promoServiceUrl": "http://127.0.0.1:9/promo",
  "connectivityUrl": "http://127.0.0.1:9/promo/",
  "timeServerUrl": "http://127.0.0.1:9/" }
)";
    if (ec || !settings) {
        error = "cannot prepare the data folder " + dataDir.string() + (ec ? ": " + ec.message() : "");
        return false;
    }
    return true;
}
