/*
 * Parses the command line and runs the first mode that was asked for; with none, it starts the
 * game. Each mode returns its own exit code, so the order of the branches decides which wins when
 * several are given. A command line that cannot be used and a game that cannot start give 2, a
 * failed level check gives 1, and a game ended by a signal gives 128 plus the signal's number.
 */
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/CommandLine.hpp"
#include "app/GameApp.hpp"
#include "app/LevelChecker.hpp"
#include "app/LevelFormatCommand.hpp"
#include "app/NotifyCommand.hpp"
#include "app/SolveChart.hpp"
#include "app/SolveCommand.hpp"
#include "art/GameIcon.hpp"
#include "engine/RandomSource.hpp"
#include "level/LevelTemplateDoc.hpp"
#include "platform/GameData.hpp"
#include "platform/ShutdownSignals.hpp"
#include "scenes/GameLevelTemplates.hpp"

int main(int argc, char** argv) {
    std::string error;
    auto options = CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "ferrowin: %s\nTry 'ferrowin --help'.\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(CommandLine::usage().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("ferrowin %s\n", FERROWIN_VERSION);
        return 0;
    }
    if (options->levelTemplates) {
        std::fputs(LevelTemplateDoc::markdown(GameLevelTemplates::get()).c_str(), stdout);
        return 0;
    }
    if (options->solve) {
        std::filesystem::path levels =
            options->levelsDir ? std::filesystem::path(*options->levelsDir) : GameData::levelsDir();
        std::error_code ec;
        // The link names the running binary itself, even when the shell found it through PATH and
        // argv[0] is a bare name. argv[0] serves only when the link cannot be read.
        std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
        // hardware_concurrency() may return 0 when the count is unknown; max() makes that one job.
        SolveCommand solve(ec ? std::filesystem::path(argv[0]) : self, levels, *options->solve,
                           static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
        return solve.run(stdout);
    }
    if (options->formatLevels) {
        // The option without files is a usage error, not a run with nothing to do.
        if (options->formatLevels->empty()) {
            std::fputs("ferrowin: option --format-level needs the level files to rewrite\n", stderr);
            return 2;
        }
        return LevelFormatCommand::run(*options->formatLevels, options->formatCheck,
                                       GameLevelTemplates::get(), stdout, stderr);
    }
    if (options->checkLevels) {
        std::filesystem::path levels =
            options->levelsDir ? std::filesystem::path(*options->levelsDir) : GameData::levelsDir();
        std::error_code ec;
        std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
        // The sample of solved plans to replay differs from one run to the next (the seed is printed).
        const uint64_t sampleSeed =
            options->seed ? static_cast<uint64_t>(*options->seed) : RandomSource::seedFromClock();
        LevelChecker checker(ec ? std::filesystem::path(argv[0]) : self, levels,
                             static_cast<int>(std::max(1u, std::thread::hardware_concurrency())), sampleSeed);
        // The result is kept rather than returned at once, so the chart is still drawn when levels
        // fail. A chart that cannot be made gives 1 even if the levels passed.
        const bool passed = checker.run(stdout);
        if (options->levelChart) {
            std::optional<std::vector<SolveChart::Bar>> bars = SolveChart::fromSummaries(levels, error);
            // The || stops at missing bars, so `error` then holds the reading problem and the bars
            // are not dereferenced.
            if (!bars || !SolveChart::writePng(*bars, *options->levelChart, error)) {
                std::fprintf(stderr, "ferrowin: %s\n", error.c_str());
                return 1;
            }
        }
        return passed ? 0 : 1;
    }
    if (options->writeIcon) {
        if (!GameIcon::writePng(options->writeIcon->size, options->writeIcon->file, error)) {
            std::fprintf(stderr, "ferrowin: %s\n", error.c_str());
            return 2;  // a file that cannot be written is a wrong command line, like --screenshot's
        }
        return 0;
    }
    // Handled before the signal handlers and GameApp, so a notification is dealt with without
    // starting the game.
    if (options->notifyId) {
        std::optional<std::filesystem::path> dataDir;
        if (options->dataDir) dataDir = *options->dataDir;
        return NotifyCommand::run(*options->notifyId, dataDir);
    }
    // Installed before the game is built, so that a signal during start-up is noticed too; it is
    // asked about after run() has returned.
    ShutdownSignals::install();
    GameApp app(*options);
    if (!app.start(error)) {
        std::fprintf(stderr, "ferrowin: %s\n", error.c_str());
        return 2;
    }
    const int code = app.run();
    if (!ShutdownSignals::requested()) return code;
    // Stopped by a signal after the normal shutdown: the shell's convention for the exit code.
    std::fprintf(stderr, "ferrowin: stopped by %s after a normal shutdown\n",
                 ShutdownSignals::name(ShutdownSignals::signal()));
    // SIGTERM, number 15, gives 143.
    return 128 + ShutdownSignals::signal();
}
