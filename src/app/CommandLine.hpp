#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// --solve LEVEL...: play every plan of the levels (docs/levels.md).
struct SolveRequest {
    std::vector<std::string> levels;     // none: every level of the folder
    std::optional<int> jobs;             // -j N, default the cores
    std::optional<int> depth;            // --depth D: the most actions a plan has (else the level's)
    std::optional<std::string> report;   // --solve-report FILE
    std::optional<std::string> scripts;  // --solve-scripts DIR
    std::optional<std::string> chart;    // --chart FILE
    bool summaries = false;              // --solve-summaries: LevelN.solve.json beside each level
    bool progress = false;               // --progress
};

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
    bool verbose = false;         // the log on the standard error too
    bool reverseObjects = false;  // build levels with their objects in reversed file order
    bool checkLevels = false;
    std::optional<std::string> levelChart;  // --check-levels --chart FILE: the chart from the summaries
    std::optional<SolveRequest> solve;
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
