#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the command line asked for (docs/command-line.md).
struct RunOptions {
    bool headless = false;
    std::string scene = "MainMenu";
    std::optional<std::string> levelsDir;
    std::optional<long long> frames;
    std::optional<std::string> until;
    std::optional<std::string> inputScript;
    std::optional<std::string> dataDir;
    std::optional<std::string> report;  // a file, or "-" for standard output
    std::optional<std::string> screenshot;
    std::optional<long long> seed;  // of the engine's random source
    bool debugPhysics = false;
    bool verbose = false;  // the log on the standard error too
    bool checkLevels = false;
    bool levelTemplates = false;  // print the level templates as Markdown and exit
    // --format-level [--check] FILE...: rewrite level files in the level style (or only check).
    std::optional<std::vector<std::string>> formatLevels;
    bool formatCheck = false;
    // --edit [FILE]: start in the level editor, with FILE open (an empty string: a new level).
    std::optional<std::string> edit;
    // --write-icon SIZE FILE: write the game's icon as a PNG and exit.
    struct IconRequest {
        int size = 0;
        std::string file;
    };
    std::optional<IconRequest> writeIcon;
    // --notify ID: show the pending notification ID on the desktop and exit (run by its timer).
    std::optional<int> notifyId;
    bool help = false;
    bool version = false;
};

class CommandLine {
  public:
    // Parses argv; on a wrong flag or value returns nullopt with `error` naming it.
    static std::optional<RunOptions> parse(const std::vector<std::string>& args, std::string& error);
    static std::string usage();
};
