#include "app/LevelChecker.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

extern char** environ;

namespace fs = std::filesystem;

namespace {
// The number of "LevelN.json", or -1 for any other name.
int levelNumberOf(const fs::path& file) {
    static const std::regex pattern(R"(Level([0-9]{1,6})\.json)");
    std::smatch m;
    const std::string name = file.filename().string();
    return std::regex_match(name, m, pattern) ? std::stoi(m[1].str()) : -1;
}

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One replay running as a child process: its data folder, report and error files.
struct Running {
    pid_t pid = -1;
    size_t index = 0;
    fs::path folder;
};

pid_t startReplay(const fs::path& program, const fs::path& levelsDir, const LevelChecker::Replay& r,
                  const fs::path& folder) {
    std::vector<std::string> args = {program.string(), "--headless",
                                     "--levels",       levelsDir.string(),
                                     "--scene",        r.level,
                                     "--input",        r.script.string(),
                                     "--until",        r.mustWin ? "Win" : "Lost",
                                     "--frames",       std::to_string(LevelChecker::kFrameLimit),
                                     "--data-dir",     (folder / "data").string(),
                                     "--report",       (folder / "report.json").string()};
    std::vector<char*> argv;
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

LevelChecker::Replay replayOf(const std::string& level, const fs::path& script, bool mustWin) {
    LevelChecker::Replay r;
    r.level = level;
    r.script = script;
    r.mustWin = mustWin;
    return r;
}

std::string firstLine(const std::string& text) {
    std::string line = text.substr(0, text.find('\n'));
    return line.size() > 300 ? line.substr(0, 300) + "..." : line;
}
}  // namespace

LevelChecker::LevelChecker(fs::path program, fs::path levelsDir, int jobs)
    : program_(std::move(program)), levelsDir_(std::move(levelsDir)), jobs_(std::max(1, jobs)) {}

LevelChecker::Plan LevelChecker::plan(const fs::path& levelsDir) {
    Plan plan;
    std::vector<std::string>& problems = plan.problems;
    std::vector<Replay>& replays = plan.replays;
    std::map<int, fs::path> levels;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(levelsDir, ec))
        if (int n = levelNumberOf(e.path()); n >= 0) levels[n] = e.path();
    if (ec) problems.push_back("cannot read the level folder " + levelsDir.string() + ": " + ec.message());
    plan.levels = static_cast<int>(levels.size());
    for (const auto& [number, file] : levels) {
        const std::string name = "Level" + std::to_string(number);
        fs::path solution = levelsDir / (name + ".solution.json");
        if (fs::is_regular_file(solution, ec))
            replays.push_back(replayOf(name, solution, true));
        else
            problems.push_back(name + ": no solution script " + solution.filename().string());
        std::vector<fs::path> loses;
        for (const fs::directory_entry& e : fs::directory_iterator(levelsDir, ec)) {
            const std::string f = e.path().filename().string();
            if (f.rfind(name + ".lose", 0) == 0 && f.size() > 5 && f.substr(f.size() - 5) == ".json")
                loses.push_back(e.path());
        }
        std::sort(loses.begin(), loses.end());
        if (loses.empty()) problems.push_back(name + ": no losing line " + name + ".lose1.json");
        for (const fs::path& lose : loses) replays.push_back(replayOf(name, lose, false));
    }
    if (levels.empty()) problems.push_back("no level files (LevelN.json) in " + levelsDir.string());
    if (!levels.empty() && replays.empty()) {
        // The installed game's levels come without their answers: one message says where they are.
        problems = {"no level of " + levelsDir.string() +
                    " has its solution script (LevelN.solution.json) or a losing line (LevelN.lose1.json); "
                    "an installed game leaves them out: check the levels of the game's source tree with "
                    "--levels <source tree>/data/levels"};
    }
    return plan;
}

void LevelChecker::judge(Replay& r, int exitCode, const std::string& reportText, const std::string& errors) {
    if (exitCode != 0) {
        r.problem = "the run failed (exit " + std::to_string(exitCode) + ")" +
                    (errors.empty() ? "" : ": " + firstLine(errors));
        return;
    }
    nlohmann::json report = nlohmann::json::parse(reportText, nullptr, false);
    if (report.is_discarded() || !report.contains("level")) {
        r.problem = "the run wrote no level report";
        return;
    }
    const nlohmann::json& level = report["level"];
    r.state = level.value("state", "");
    r.timer = level.value("timer", 0.0);
    r.stars = level.value("stars", 0);
    r.frames = report.value("frames", 0LL);
    r.warnings = coveredPinHeads(report);
    const std::string wanted = r.mustWin ? "Win" : "Lost";
    if (r.state == wanted)
        r.passed = true;
    else
        r.problem = "ended in \"" + r.state + "\" after " + std::to_string(r.frames) + " frames, not \"" +
                    wanted + "\"";
}

std::vector<std::string> LevelChecker::coveredPinHeads(const nlohmann::json& report) {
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

void LevelChecker::runAll(std::vector<Replay>& replays) {
    const fs::path base = fs::temp_directory_path() / ("ferrowin-check-" + std::to_string(getpid()));
    std::vector<Running> running;
    size_t next = 0;
    auto finishOne = [&] {
        int status = 0;
        pid_t pid = waitpid(-1, &status, 0);
        auto it =
            std::find_if(running.begin(), running.end(), [pid](const Running& r) { return r.pid == pid; });
        if (it == running.end()) return;
        Replay& r = replays[it->index];
        int code =
            WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        judge(r, code, readAll(it->folder / "report.json"), readAll(it->folder / "stderr.txt"));
        std::error_code ec;
        fs::remove_all(it->folder, ec);
        running.erase(it);
    };
    while (next < replays.size() || !running.empty()) {
        while (next < replays.size() && static_cast<int>(running.size()) < jobs_) {
            fs::path folder = base / std::to_string(next);
            fs::create_directories(folder);
            pid_t pid = startReplay(program_, levelsDir_, replays[next], folder);
            if (pid < 0)
                replays[next].problem = "cannot start " + program_.string();
            else
                running.push_back({pid, next, folder});
            ++next;
        }
        if (!running.empty()) finishOne();
    }
    std::error_code ec;
    fs::remove_all(base, ec);
}

bool LevelChecker::run(std::FILE* out) {
    Plan work = plan(levelsDir_);
    std::vector<Replay>& replays = work.replays;
    runAll(replays);
    const int levels = work.levels;
    int failed = static_cast<int>(work.problems.size());
    for (size_t i = 0; i < replays.size(); ++i) {
        const Replay& r = replays[i];
        if (r.mustWin) {
            if (r.passed)
                std::fprintf(out, "%-8s won in %6.2f s, %d star%s, %lld frames\n", r.level.c_str(), r.timer,
                             r.stars, r.stars == 1 ? "" : "s", r.frames);
            else
                std::fprintf(out, "%-8s FAILED: solution %s %s\n", r.level.c_str(),
                             r.script.filename().c_str(), r.problem.c_str());
        } else if (r.passed) {
            std::fprintf(out, "%-8s   %s lost after %.2f s\n", r.level.c_str(), r.script.filename().c_str(),
                         r.timer);
        } else {
            std::fprintf(out, "%-8s FAILED: losing line %s %s\n", r.level.c_str(),
                         r.script.filename().c_str(), r.problem.c_str());
        }
        if (!r.passed) ++failed;
        if (r.mustWin)
            for (const std::string& w : r.warnings)
                std::fprintf(out, "%-8s WARNING: %s\n", r.level.c_str(), w.c_str());
    }
    for (const std::string& p : work.problems) std::fprintf(out, "FAILED: %s\n", p.c_str());
    std::fprintf(out, "%d level%s, %zu replays, %d failure%s\n", levels, levels == 1 ? "" : "s",
                 replays.size(), failed, failed == 1 ? "" : "s");
    return failed == 0;
}
