#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// A program run beside the game without holding up its frames: started from its argument vector
// (posix_spawn, no shell), its output discarded and its error output read line by line as it
// comes (readLines never waits). The run is stopped (SIGKILL, then reaped) when the ChildRun goes
// away before it ended.
class ChildRun {
  public:
    static constexpr size_t kMaxLine = 4096;  // longer lines are cut

    // False (with `problem`) when it cannot be started.
    bool start(const std::vector<std::string>& argv, std::string& problem);
    ~ChildRun();
    ChildRun() = default;
    ChildRun(const ChildRun&) = delete;
    ChildRun& operator=(const ChildRun&) = delete;

    // The whole lines of error output that arrived since the last call.
    std::vector<std::string> readLines();
    // Whether it has ended (then exitCode() holds how).
    bool finished();
    // Its exit code, or 128 + the signal that stopped it; -1 while it runs.
    int exitCode() const { return exitCode_; }
    // Kills a run still going (SIGKILL) and reaps it; its exit code is then 128 + SIGKILL.
    void stop();

  private:
    pid_t pid_ = -1;
    int errors_ = -1;  // the read end of its standard error
    std::string partial_;
    int exitCode_ = -1;
};
