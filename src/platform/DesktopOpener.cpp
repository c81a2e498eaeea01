/*
 * Starts xdg-open on one target as a child process and returns without waiting for it, so success
 * means that the program started, not that the target opened.
 */
#include "platform/DesktopOpener.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>
#include <vector>

extern char** environ;

bool DesktopOpener::open(const std::string& target, std::string* error) {
    if (target.empty() || target.front() == '-') {
        if (error) *error = "refusing to open \"" + target + "\"";
        return false;
    }
    std::string program = "xdg-open";
    std::string argument = target;
    std::vector<char*> argv = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        if (error) *error = std::string("cannot start xdg-open: ") + std::strerror(rc);
        return false;
    }
    // pid is captured by value because the thread may outlive this call.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}
