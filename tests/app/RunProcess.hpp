#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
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
