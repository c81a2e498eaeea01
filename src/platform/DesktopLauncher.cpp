/*
 * Checks targets and starts the opener program on them as a child process. openUrl() and
 * openFile() both go through launch(), which records the target and stops there when launching is
 * off; spawn() does the actual start. runToEnd() calls spawn() directly, so it neither records the
 * target nor heeds the switch. The settings are static and shared by all callers.
 */
#include "platform/DesktopLauncher.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

extern char** environ;

bool DesktopLauncher::isWebAddress(const std::string& text) {
    std::string_view rest = text;
    if (rest.starts_with("https://"))
        rest.remove_prefix(8);
    else if (rest.starts_with("http://"))
        rest.remove_prefix(7);
    else
        return false;
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and would be
    // refused as control characters.
    for (const char c : text)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    return !rest.empty();
}

bool DesktopLauncher::openUrl(const std::string& url, std::string* error) {
    if (!isWebAddress(url)) {
        if (error) *error = "not an http:// or https:// address: \"" + url + "\"";
        return false;
    }
    return launch(url, error);
}

bool DesktopLauncher::openFile(const std::filesystem::path& file, std::string* error) {
    std::error_code ec;
    // An absolute path can never be read as an option by the opener.
    const std::filesystem::path path = std::filesystem::absolute(file, ec);
    if (ec) {
        if (error) *error = ec.message();
        return false;
    }
    return launch(path.string(), error);
}

bool DesktopLauncher::launch(const std::string& target, std::string* error) {
    // Recorded before the start is tried, so a target whose start failed is kept too.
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
    // -1 means the opener started but did not exit by itself, for example when a signal ended it.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::optional<pid_t> DesktopLauncher::spawn(const std::string& target, std::string* error) {
    // argv needs writable strings, so both are copied.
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
