#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// One run of the real game binary in a data folder, headless, with its write journal on, and
// SIGKILL at a chosen moment:
//   AtTime         a delay after the start (from the first instructions to the exit);
//   AfterCommit    a delay after the journal's n-th committed line of the run, so the kill lands
//                  among the writes;
//   DuringCommit   a delay after the first part of the n-th line of the run was written, that is
//                  while that write is being committed (SQLite's commit and its sync take a few
//                  milliseconds).
// The game process is watched through a pidfd and the journal through inotify, so the moment is
// kept to within tens of microseconds. A run that ends before its moment is not a kill.
class GameRun {
  public:
    enum class Moment { AtTime, AfterCommit, DuringCommit };
    struct Plan {
        Moment moment = Moment::AtTime;
        std::chrono::microseconds delay{0};
        int nthWrite = 1;  // AfterCommit, DuringCommit
    };
    struct Outcome {
        bool killed = false;
        int exitCode = -1;  // when it ended by itself
        double seconds = 0.0;
        int commits = 0;    // committed journal lines seen during the run
        std::string error;  // the game could not be started
    };

    // `arguments` follow the binary; `journal` is FERROWIN_WRITE_JOURNAL; the game's output goes to
    // `log`.
    static Outcome play(const std::filesystem::path& binary, const std::vector<std::string>& arguments,
                        const std::filesystem::path& journal, const std::filesystem::path& log,
                        const Plan& plan);

    static const char* name(Moment moment);
};
