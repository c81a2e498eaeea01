// The desktop's opener: a process started from an argument vector (posix_spawnp), reaped by a
// waiting thread. The browser build opens pages in a new tab instead (web/DesktopLauncherProcess.cpp).
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

#include "platform/DesktopLauncher.hpp"

extern char** environ;

bool DesktopLauncher::launch(const std::string& target, std::string* error) {
    lastRequest_ = target;
    if (!enabled_) return true;
    std::optional<pid_t> pid = spawn(target, error);
    if (!pid) return false;
    // The opener runs on its own; a waiting thread reaps it so that it leaves no zombie.
    std::thread([child = *pid] { waitpid(child, nullptr, 0); }).detach();
    return true;
}

std::optional<int> DesktopLauncher::runToEnd(const std::string& target, std::string* error) {
    std::optional<pid_t> pid = spawn(target, error);
    if (!pid) return std::nullopt;
    int status = 0;
    if (waitpid(*pid, &status, 0) != *pid) {
        if (error) *error = std::string("waiting for ") + program_ + ": " + std::strerror(errno);
        return std::nullopt;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::optional<pid_t> DesktopLauncher::spawn(const std::string& target, std::string* error) {
    std::string program = program_;
    std::string argument = target;
    std::vector<char*> argv = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        if (error) *error = "cannot start " + program + ": " + std::strerror(rc);
        return std::nullopt;
    }
    return pid;
}
