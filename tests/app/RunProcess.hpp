#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Runs a program with arguments, capturing standard output and error together, or the standard
// error alone.
struct ProcessResult {
    int exitCode = -1;
    std::string output;
};

// `env` is put before the command as shell assignments ("A=1 B=2", or "env -u X"); the
// arguments are quoted, so they reach the program as given.
inline ProcessResult runCommand(const std::vector<std::string>& argv, const std::string& env = "",
                                bool stderrOnly = false) {
    auto quote = [](const std::string& arg) {
        std::string q = "'";
        for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return q + "'";
    };
    std::string command = env;
    for (const std::string& a : argv) command += (command.empty() ? "" : " ") + quote(a);
    command += stderrOnly ? " 2>&1 >/dev/null" : " 2>&1";
    ProcessResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) result.output.append(buffer.data(), n);
    int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Runs the game binary of this build.
inline ProcessResult runGame(std::vector<std::string> args, const std::string& env = "",
                             bool stderrOnly = false) {
    args.insert(args.begin(), FERROWIN_BINARY);
    return runCommand(args, env, stderrOnly);
}

inline std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The game as its own process, its output in a file, with extra environment entries ("K=V").
inline pid_t startGame(const std::vector<std::string>& args, const std::filesystem::path& output,
                       const std::vector<std::string>& env = {}) {
    const pid_t child = fork();
    if (child != 0) return child;
    for (const std::string& entry : env) putenv(strdup(entry.c_str()));
    const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(out, 1);
    dup2(out, 2);
    std::vector<char*> argv{const_cast<char*>(FERROWIN_BINARY)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(FERROWIN_BINARY, argv.data());
    _exit(127);
}

// Waits (at most 20 s, never on a fixed sleep) until `file` in `folder` contains `text`.
inline bool waitForText(const std::filesystem::path& folder, const std::string& name,
                        const std::string& text) {
    const int watch = inotify_init1(IN_NONBLOCK);
    inotify_add_watch(watch, folder.c_str(), IN_MODIFY | IN_CREATE | IN_CLOSE_WRITE);
    bool found = false;
    for (int round = 0; round < 200 && !found; ++round) {
        found = readFile(folder / name).find(text) != std::string::npos;
        pollfd fd{watch, POLLIN, 0};
        if (!found && poll(&fd, 1, 100) > 0) {
            char events[4096];
            while (read(watch, events, sizeof events) > 0) {
            }
        }
    }
    close(watch);
    return found;
}
