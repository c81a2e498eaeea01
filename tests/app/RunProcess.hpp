#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

// Runs the game binary with arguments (no shell), capturing standard output and error together,
// or the standard error alone.
struct ProcessResult {
    int exitCode = -1;
    std::string output;
};

inline ProcessResult runGame(const std::vector<std::string>& args, const std::string& env = "",
                             bool stderrOnly = false) {
    std::string command = env + (env.empty() ? "" : " ") + "'" + std::string(FERROWIN_BINARY) + "'";
    for (const std::string& a : args) command += " '" + a + "'";  // test-owned arguments, no quotes inside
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
