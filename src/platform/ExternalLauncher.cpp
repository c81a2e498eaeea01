/*
 * Starts xdg-open as a child process and returns without waiting for it, so success means that the
 * program started, not that the target opened.
 */
#include "platform/ExternalLauncher.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

extern char** environ;

namespace {
bool isWebAddress(const std::string& target) {
    return target.rfind("https://", 0) == 0 || target.rfind("http://", 0) == 0;
}
}  // namespace

bool ExternalLauncher::open(const std::string& target, std::string* error) {
    std::string argument = target;
    if (!isWebAddress(target)) {
        std::error_code ec;
        // Puts the working directory in front of a relative path: "-x" becomes "/dir/-x". Whether
        // the file exists is not checked.
        argument = std::filesystem::absolute(target, ec).string();
        if (ec || target.empty()) {
            if (error) *error = ec ? ec.message() : "nothing to open";
            return false;
        }
    }
    std::string program = "xdg-open";
    std::vector<char*> argv = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so the message is made from rc and not from
    // errno.
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        if (error) *error = std::string("cannot start xdg-open: ") + std::strerror(rc);
        return false;
    }
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}
