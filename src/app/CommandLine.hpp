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
    std::optional<uint64_t> seed;  // of the engine's random source
    bool debugPhysics = false;
    bool help = false;
    bool version = false;
};

class CommandLine {
  public:
    // Parses argv; on a wrong flag or value returns nullopt with `error` naming it.
    static std::optional<RunOptions> parse(const std::vector<std::string>& args, std::string& error);
    static std::string usage();
};
