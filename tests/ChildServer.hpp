#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

// A server program started for a test (a virtual X server, a private session bus) that says
// where it listens by writing one line to a pipe whose descriptor it is given on its command line
// ("{fd}" in an argument stands for it). The server is stopped when the object goes.
class ChildServer {
  public:
    ChildServer(std::vector<std::string> args, const std::string& what) {
        int fds[2];
        if (pipe(fds) != 0) {
            error_ = "no pipe";
            return;
        }
        fcntl(fds[0], F_SETFD, FD_CLOEXEC);
        for (std::string& a : args)
            if (const size_t at = a.find("{fd}"); at != std::string::npos)
                a.replace(at, 4, std::to_string(fds[1]));
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int rc = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (rc != 0) {
            error_ = "cannot start " + args[0] + " (is " + what + " installed?)";
            pid_ = -1;
            close(fds[0]);
            return;
        }
        // The line arrives once the server accepts connections.
        pollfd waitFor{fds[0], POLLIN, 0};
        char c = 0;
        while (poll(&waitFor, 1, kStartTimeoutMillis) == 1 && read(fds[0], &c, 1) == 1 && c != '\n')
            line_ += c;
        close(fds[0]);
        if (line_.empty()) error_ = args[0] + " did not say where it listens";
    }
    ~ChildServer() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    ChildServer(const ChildServer&) = delete;
    ChildServer& operator=(const ChildServer&) = delete;

    bool ok() const { return !line_.empty(); }
    const std::string& line() const { return line_; }
    const std::string& error() const { return error_; }

  private:
    static constexpr int kStartTimeoutMillis = 20'000;
    pid_t pid_ = -1;
    std::string line_;
    std::string error_;
};
