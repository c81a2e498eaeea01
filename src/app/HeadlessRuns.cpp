/*
 * Runs the game's own program in child processes, a limited number at a time, and gathers what
 * each one leaves behind. For each run, `start` builds the command line and spawns a child whose
 * data, report and error output go to a folder named by the run's index. When a child ends,
 * `finishOne` finds that index by pid, `read` copies the results into the caller's `Run`, and the
 * folder is removed. Files and the exit status are the only way results come back.
 */
#include "app/HeadlessRuns.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

extern char** environ;

namespace fs = std::filesystem;

namespace {
std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string firstLine(const std::string& text) {
    std::string line = text.substr(0, text.find('\n'));
    return line.size() > 300 ? line.substr(0, 300) + "..." : line;
}

// Gives the child's pid, or -1 when it could not be spawned. `folder` must exist already, because
// stderr.txt is created in it.
pid_t start(const fs::path& program, const fs::path& levelsDir, const HeadlessRuns::Run& r,
            const fs::path& folder) {
    std::vector<std::string> args = {program.string(), "--headless",
                                     "--levels",       levelsDir.string(),
                                     "--scene",        r.level,
                                     "--input",        r.script.string(),
                                     "--frames",       std::to_string(r.frames),
                                     "--data-dir",     (folder / "data").string(),
                                     "--report",       (folder / "report.json").string()};
    if (!r.until.empty()) args.insert(args.end(), {"--until", r.until});
    if (r.seed) args.insert(args.end(), {"--seed", std::to_string(*r.seed)});
    if (r.reverseObjects) args.push_back("--reverse-objects");
    std::vector<char*> argv;
    // These pointers lead into the strings of `args`, so every argument has to be added before
    // this loop: a later insert could move the strings.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string errors = (folder / "stderr.txt").string();
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// Entries of an unexpected shape are skipped, so a report without pins gives an empty list.
std::vector<std::string> coveredPinHeads(const nlohmann::json& report) {
    std::vector<std::string> out;
    if (!report.contains("pins") || !report["pins"].is_array()) return out;
    for (const nlohmann::json& pin : report["pins"]) {
        if (!pin.is_object() || !pin.contains("headCoveredBy") || !pin["headCoveredBy"].is_array()) continue;
        for (const nlohmann::json& cover : pin["headCoveredBy"])
            if (cover.is_string())
                out.push_back("the head of pin \"" + pin.value("name", "") + "\" lies under \"" +
                              cover.get<std::string>() + "\"");
    }
    return out;
}

void read(HeadlessRuns::Run& r, int exitCode, const fs::path& folder) {
    r.exitCode = exitCode;
    r.errors = firstLine(readAll(folder / "stderr.txt"));
    // Parsing without exceptions turns a missing or broken report into a discarded value.
    // `reported` then stays false, while the exit code and error line are already set.
    nlohmann::json report = nlohmann::json::parse(readAll(folder / "report.json"), nullptr, false);
    if (report.is_discarded() || !report.contains("level") || !report["level"].is_object()) return;
    const nlohmann::json& level = report["level"];
    r.reported = true;
    r.state = level.value("state", "");
    r.timer = level.value("timer", 0.0);
    r.stars = level.value("stars", 0);
    r.endFrames = report.value("frames", 0LL);
    r.coveredPinHeads = coveredPinHeads(report);
}
}  // namespace

// At least one job: with 0 the loop in `runAll` would start nothing and never end.
HeadlessRuns::HeadlessRuns(fs::path program, fs::path levelsDir, int jobs)
    : program_(std::move(program)), levelsDir_(std::move(levelsDir)), jobs_(std::max(1, jobs)) {}

void HeadlessRuns::runAll(std::vector<Run>& runs) const {
    static std::atomic<int> batch{0};
    // The process id keeps two processes apart, the counter two calls within one process.
    const fs::path base = fs::temp_directory_path() /
                          ("ferrowin-runs-" + std::to_string(getpid()) + "-" + std::to_string(batch++));
    struct Running {
        pid_t pid;
        size_t index;
        fs::path folder;
    };
    std::vector<Running> running;
    size_t next = 0;
    // Waits for one child to end and stores its results. False only when waitpid returns no child,
    // which stops the loop in `runAll`.
    auto finishOne = [&] {
        int status = 0;
        pid_t pid = waitpid(-1, &status, 0);
        auto it =
            std::find_if(running.begin(), running.end(), [pid](const Running& r) { return r.pid == pid; });
        if (it == running.end()) return pid > 0;
        // A child ended by a signal gets 128 plus the signal number, so signal 9 gives 137 and
        // never looks like a success.
        int code =
            WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        read(runs[it->index], code, it->folder);
        std::error_code ec;
        fs::remove_all(it->folder, ec);
        running.erase(it);
        return true;
    };
    while (next < runs.size() || !running.empty()) {
        // Fills the free slots before waiting: with 2 jobs and 3 runs, runs 0 and 1 start, and run
        // 2 starts once either ends.
        while (next < runs.size() && static_cast<int>(running.size()) < jobs_) {
            fs::path folder = base / std::to_string(next);
            fs::create_directories(folder);
            pid_t pid = start(program_, levelsDir_, runs[next], folder);
            // A run that cannot start keeps its exit code of -1 and takes no slot.
            if (pid < 0)
                runs[next].errors = "cannot start " + program_.string();
            else
                running.push_back({pid, next, folder});
            ++next;
        }
        if (!running.empty() && !finishOne()) break;
    }
    std::error_code ec;
    fs::remove_all(base, ec);
}
