#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

// The scripted sessions the soak plays: each an input script of tools/soak/sessions started in a
// scene, over the soak's levels (tools/soak/levels: the game's level 1, won by tapping its fruit,
// and a level 2 that a boulder makes the player lose). Together they go through what writes to
// the store: the first-run set-up, opening a level and spending energy, winning (finished,
// stars, score, the next level opened), losing and restarting, pausing with the device clock
// moved on or back while away (the energy engine's encrypted entries), the developer strip's
// "All levels" (52 writes in a row) and "Clear data" (the whole store erased at once), and quitting.
struct SoakSession {
    std::string name;
    std::string scene;
    std::filesystem::path script;

    static std::vector<SoakSession> all(const std::filesystem::path& soakDir);
    // The arguments of the game for this session in `dataDir` with the soak's levels.
    std::vector<std::string> arguments(const std::filesystem::path& dataDir,
                                       const std::filesystem::path& levels, unsigned long long seed) const;
    // A fresh data folder for the soak: settings that show the developer strip and send every
    // online request to a closed port on this machine, so that no session reaches the network.
    static bool prepareFolder(const std::filesystem::path& dataDir, std::string& error);
};
