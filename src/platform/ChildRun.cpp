/*
 * Spawns a program with its standard error on a pipe, for the caller to poll between frames.
 * start() fills pid_ and errors_, readLines() drains the pipe into partial_ and cuts whole lines
 * out of it, and finished() collects the exit status without waiting. exitCode_ stays negative
 * until the child is reaped, which tells stop() whether there is still a child to kill.
 */
#include "platform/ChildRun.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

bool ChildRun::start(const std::vector<std::string>& argv, std::string& problem) {
    if (argv.empty()) {
        problem = "no program to run";
        return false;
    }
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        problem = std::string("cannot make a pipe (") + std::strerror(errno) + ")";
        return false;
    }
    std::vector<std::string> args = argv;
    std::vector<char*> raw;
    for (std::string& a : args) raw.push_back(a.data());
    raw.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    const int rc = posix_spawn(&pid_, args[0].c_str(), &actions, nullptr, raw.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's copy closed, the read end can reach end of file once the child's side is
    // closed.
    close(pipeEnds[1]);
    if (rc != 0) {
        close(pipeEnds[0]);
        pid_ = -1;
        problem = args[0] + ": cannot be started (" + std::strerror(rc) + ")";
        return false;
    }
    errors_ = pipeEnds[0];
    fcntl(errors_, F_SETFL, fcntl(errors_, F_GETFL) | O_NONBLOCK);
    return true;
}

ChildRun::~ChildRun() {
    stop();
}

void ChildRun::stop() {
    // The pid of a reaped child may already belong to another process, so it must not be killed.
    if (pid_ > 0 && exitCode_ < 0) {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        exitCode_ = 128 + SIGKILL;
    }
    pid_ = -1;
    if (errors_ >= 0) close(errors_);
    errors_ = -1;
}

std::vector<std::string> ChildRun::readLines() {
    std::vector<std::string> lines;
    if (errors_ < 0) return lines;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(errors_, buffer, sizeof buffer);
        // An empty pipe and end of file both end the loop; an unfinished line waits in partial_.
        if (n <= 0) break;
        partial_.append(buffer, static_cast<size_t>(n));
    }
    size_t at;
    while ((at = partial_.find('\n')) != std::string::npos) {
        lines.push_back(partial_.substr(0, std::min(at, kMaxLine)));
        partial_.erase(0, at + 1);
    }
    if (partial_.size() > kMaxLine) partial_.clear();
    return lines;
}

bool ChildRun::finished() {
    if (exitCode_ >= 0) return true;
    if (pid_ <= 0) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
    // An exit with 3 gives 3; an end by SIGTERM (15) gives 143.
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return true;
}
