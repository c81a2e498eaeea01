/*
 * Plays sessions of the real game in several data folders at once, kills the process at drawn
 * moments and tallies what the store check finds. run() empties the work folder and calls
 * calibrate() before anything else, because plan() scales its kill moments by the time and write
 * count measured there. Then each slot's thread loops in playSlot(): draw a session and a plan,
 * play, sabotage if asked, check, count. The slots share the counters and change them under
 * mutex_, while the options, sessions and calibration are only read once the threads run. The
 * totals are printed after the join.
 */
#include "SoakCampaign.hpp"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <set>
#include <thread>

#include "StoreCheck.hpp"
#include "platform/SqliteStatement.hpp"

namespace fs = std::filesystem;

namespace {
constexpr const char* kStoreFile = "prefs.db";
constexpr const char* kJournalFile = "journal.txt";
constexpr const char* kLogFile = "last-run.log";
// A moment "at a time" falls anywhere from the start to a little past a session's usual end.
constexpr double kTimeSpan = 1.1;

// Seconds on the steady clock, good for differences only; a change of the system time does not
// disturb them.
double now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string lastLines(const fs::path& log, size_t lines) {
    std::FILE* file = std::fopen(log.c_str(), "r");
    if (!file) return {};
    std::string text;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, file)) text.append(buffer, n);
    std::fclose(file);
    size_t at = text.size();
    // Takes one step more than the lines asked for, since the newline that ends the log uses up
    // the first. With "a\nb\n" and one line, the steps stop at index 3, then 1, and the result is
    // "b\n", its newline included.
    for (size_t i = 0; i <= lines && at > 0; ++i) at = text.rfind('\n', at - 1);
    return at == std::string::npos ? text : text.substr(at + 1);
}
}  // namespace

SoakCampaign::SoakCampaign(Options options)
    : options_(std::move(options)), sessions_(SoakSession::all(options_.soakDir)) {}

bool SoakCampaign::calibrate() {
    // Each session once, unkilled, in a fresh folder: it must play to its end and leave a sound
    // store. The time and the writes it took place the kill moments.
    for (const SoakSession& session : sessions_) {
        const fs::path folder = options_.work / "calibration" / session.name;
        std::string error;
        if (!SoakSession::prepareFolder(folder, error)) {
            std::printf("soak: %s\n", error.c_str());
            return false;
        }
        // An hour's delay stands for no kill at all, as a session lasts far less. The write number
        // plays no part in an AtTime plan.
        GameRun::Plan never{GameRun::Moment::AtTime, std::chrono::hours(1), 0};
        const GameRun::Outcome outcome =
            GameRun::play(options_.game, session.arguments(folder, options_.soakDir / "levels", 1),
                          folder / kJournalFile, folder / kLogFile, never);
        const StoreCheck::Verdict verdict = StoreCheck::run(folder / kStoreFile, folder / kJournalFile);
        if (!outcome.error.empty() || outcome.exitCode != 0 || !verdict.sound()) {
            // The reasons are tried in order, so problems.front() is reached only when the game
            // started and exited with 0; the verdict is then unsound and has at least one problem.
            // The temporary strings behind c_str() live until printf returns.
            std::printf("soak: the session %s does not play to its end (%s); its output:\n%s\n",
                        session.name.c_str(),
                        !outcome.error.empty()  ? outcome.error.c_str()
                        : outcome.exitCode != 0 ? ("exit code " + std::to_string(outcome.exitCode)).c_str()
                                                : ("the store: " + verdict.problems.front()).c_str(),
                        lastLines(folder / kLogFile, 10).c_str());
            return false;
        }
        // Pushed in the order of sessions_, which plan() relies on to find a session's figures by
        // its index.
        calibration_.push_back({outcome.seconds, outcome.commits});
        std::printf("soak: session %-15s %.2f s, %d writes\n", session.name.c_str(), outcome.seconds,
                    outcome.commits);
    }
    return true;
}

GameRun::Plan SoakCampaign::plan(const SoakSession& session, std::mt19937_64& random) const {
    // The index comes from the address, so `session` must be a reference to an element of
    // sessions_; a copy would give a meaningless index.
    const Calibration& c = calibration_[&session - sessions_.data()];
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // At least 1, because the distribution needs a range that is not empty even when the
    // calibration saw no commits.
    std::uniform_int_distribution<int> nth(1, std::max(1, c.commits));
    // Four plans in ten go by time, three wait for a commit and three strike during one. The
    // number and order of the draws are part of what a seed replays: one draw more or less changes
    // all later runs of the slot.
    const double pick = unit(random);
    GameRun::Plan plan;
    if (pick < 0.4) {
        plan.moment = GameRun::Moment::AtTime;
        // For a session of 2 s the delay falls between 0 and 2.2 s; a draw of 0.5 gives 1.1 s, or
        // 1,100,000 microseconds. A delay past the end leaves the run unkilled.
        plan.delay =
            std::chrono::microseconds(static_cast<long long>(unit(random) * kTimeSpan * c.seconds * 1e6));
    } else if (pick < 0.7) {
        plan.moment = GameRun::Moment::AfterCommit;
        plan.nthWrite = nth(random);
        plan.delay = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(random));
    } else {
        plan.moment = GameRun::Moment::DuringCommit;
        plan.nthWrite = nth(random);
        plan.delay = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 1500)(random));
    }
    return plan;
}

// Needs sabotageEvery above 0, as it divides by it; playSlot() checks that before the call.
void SoakCampaign::sabotage(const fs::path& folder) const {
    std::set<std::string> dropped;
    int committed = 0;
    for (const WriteJournal::Line& line : WriteJournal::read(folder / kJournalFile)) {
        const bool set = line.record.kind == WriteJournal::Kind::Int ||
                         line.record.kind == WriteJournal::Kind::Float ||
                         line.record.kind == WriteJournal::Kind::String;
        // The count goes up last in the condition, so it covers committed lines that set a value
        // and passes over the others. With sabotageEvery at 3, the keys of the 3rd, 6th and 9th
        // such lines are dropped.
        if (line.status == WriteJournal::Status::Committed && set &&
            ++committed % options_.sabotageEvery == 0)
            dropped.insert(line.record.key);
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((folder / kStoreFile).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        SqliteStatement remove(db, "DELETE FROM prefs WHERE key = ?1");
        for (const std::string& key : dropped) {
            remove.bind(1, key);
            remove.step();
            // A statement that has been stepped must be reset before SQLite accepts a new binding.
            remove.reset();
        }
    }
    // Outside the block, so that the statement is gone before the close, and reached after a
    // failed open too, since SQLite may hand out a handle even then.
    sqlite3_close(db);
}

void SoakCampaign::recordFailure(const fs::path& folder, const std::string& what,
                                 const std::vector<std::string>& problems) {
    // Takes the mutex itself, so a caller must not hold it: std::mutex cannot be locked twice by
    // one thread.
    std::lock_guard lock(mutex_);
    ++failures_;
    // Slot folder and run folder together, such as "folder3-run7", keep the names of different
    // slots apart.
    const fs::path kept = options_.work / "failures" /
                          (folder.parent_path().filename().string() + "-" + folder.filename().string());
    std::error_code ec;
    fs::create_directories(kept.parent_path(), ec);
    fs::copy(folder, kept, fs::copy_options::recursive, ec);
    std::printf("soak: FAILED %s; kept as %s\n", what.c_str(), kept.c_str());
    for (size_t i = 0; i < problems.size() && i < 8; ++i) std::printf("soak:   %s\n", problems[i].c_str());
    if (problems.size() > 8) std::printf("soak:   ... and %zu more\n", problems.size() - 8);
    std::fflush(stdout);
}

void SoakCampaign::progress() {
    // Called with the mutex held.
    if (kills_ < nextProgress_) return;
    // The mark starts at 0, so the first finished run prints a line. With 1000 kills it then moves
    // on by 100; below 10 kills the step would be 0 without the lower bound of 1.
    nextProgress_ += std::max(1, options_.kills / 10);
    std::printf("soak: %d/%d kills, %d failures, %.0f s\n", kills_, options_.kills, failures_,
                now() - startedAt_);
    std::fflush(stdout);
}

void SoakCampaign::playSlot(int slot, int killsToDo) {
    // Each slot has its own generator, seeded from the campaign's seed and the slot number, so its
    // draws do not depend on how the threads are scheduled.
    std::mt19937_64 random(options_.seed * 0x9E3779B97F4A7C15ULL + static_cast<uint64_t>(slot) + 1);
    const fs::path slotDir = options_.work / ("folder" + std::to_string(slot));
    // Starting at the limit makes the first pass of the loop prepare a folder.
    int generation = 0, runsInFolder = options_.runsPerFolder, killed = 0;
    fs::path folder;
    while (killed < killsToDo) {
        if (runsInFolder >= options_.runsPerFolder) {
            std::error_code ec;
            if (!folder.empty()) fs::remove_all(folder, ec);
            folder = slotDir / ("run" + std::to_string(++generation));
            std::string error;
            if (!SoakSession::prepareFolder(folder, error)) {
                recordFailure(folder, error, {});
                return;
            }
            runsInFolder = 0;
        }
        // Kept as a reference into sessions_, as plan() works out the index from its address.
        const SoakSession& session =
            sessions_[std::uniform_int_distribution<size_t>(0, sessions_.size() - 1)(random)];
        const GameRun::Plan plan = this->plan(session, random);
        const unsigned long long gameSeed = random() % 1000000000ULL;
        const GameRun::Outcome outcome =
            GameRun::play(options_.game, session.arguments(folder, options_.soakDir / "levels", gameSeed),
                          folder / kJournalFile, folder / kLogFile, plan);
        ++runsInFolder;
        // Between the run and the check, so that the check meets the missing keys.
        if (outcome.killed && options_.sabotageEvery > 0) sabotage(folder);
        // When the game could not be started the store is not opened; the error itself becomes the
        // one problem of the verdict.
        const StoreCheck::Verdict verdict = outcome.error.empty()
                                                ? StoreCheck::run(folder / kStoreFile, folder / kJournalFile)
                                                : StoreCheck::Verdict{{outcome.error}};
        // Adds 1 for a kill and 0 otherwise, so runs that end by themselves come on top of the
        // slot's share.
        killed += outcome.killed;
        {
            std::lock_guard lock(mutex_);
            ++runs_;
            kills_ += outcome.killed;
            if (outcome.killed) ++killsByMoment_[GameRun::name(plan.moment)];
            if (!outcome.killed) ++endedByThemselves_[outcome.exitCode];
            // What made a session stop early, once each (the store's state can take a script
            // down another path, e.g. no energy left).
            if (!outcome.killed && outcome.exitCode != 0 && outcome.error.empty())
                earlyEnds_.insert(session.name + ": " + lastLines(folder / kLogFile, 1));
            lostEntries_ += verdict.lostEntries;
            checkedEntries_ += verdict.checkedEntries;
            progress();
        }
        if (!verdict.sound()) {
            char what[256];
            std::snprintf(what, sizeof what,
                          "%s, run %d of session %s, %s %s (write %d, %lld us), after %.3f s", folder.c_str(),
                          runsInFolder, session.name.c_str(), outcome.killed ? "killed" : "not killed",
                          GameRun::name(plan.moment), plan.nthWrite,
                          static_cast<long long>(plan.delay.count()), outcome.seconds);
            // The lock of the block above is released by now, and the folder is copied before the
            // next pass deletes it.
            recordFailure(folder, what, verdict.problems);
            runsInFolder = options_.runsPerFolder;  // go on in a fresh folder
        }
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
}

bool SoakCampaign::run() {
    startedAt_ = now();
    std::error_code ec;
    fs::remove_all(options_.work, ec);
    fs::create_directories(options_.work, ec);
    std::printf(
        "soak: seed %llu, %d kills in %d folders at once (SOAK_SEED=%llu SOAK_JOBS=%d plays them again)\n",
        static_cast<unsigned long long>(options_.seed), options_.kills, options_.jobs,
        static_cast<unsigned long long>(options_.seed), options_.jobs);
    std::fflush(stdout);
    if (!calibrate()) return false;
    std::vector<std::thread> slots;
    for (int slot = 0; slot < options_.jobs; ++slot) {
        // The remainder goes to the first slots: 10 kills in 4 folders make 3, 3, 2 and 2. A slot
        // without a share gets no thread.
        const int share = options_.kills / options_.jobs + (slot < options_.kills % options_.jobs ? 1 : 0);
        if (share > 0) slots.emplace_back([this, slot, share] { playSlot(slot, share); });
    }
    for (std::thread& t : slots) t.join();

    std::string ended;
    for (const auto& [code, runs] : endedByThemselves_)
        ended +=
            (ended.empty() ? "" : ", ") + std::to_string(runs) + " with exit code " + std::to_string(code);
    std::string moments;
    for (const auto& [moment, count] : killsByMoment_)
        moments += (moments.empty() ? "" : ", ") + std::to_string(count) + " " + moment;
    std::printf("soak: %d runs in %.1f s; killed %s; ended by themselves: %s\n", runs_, now() - startedAt_,
                moments.empty() ? "none" : moments.c_str(), ended.empty() ? "none" : ended.c_str());
    // No newline in the format, because lastLines() keeps the one from the log.
    for (const std::string& end : earlyEnds_) std::printf("soak: ended early: %s", end.c_str());
    std::printf("soak: %zu journaled entries checked after the runs\n", checkedEntries_);
    std::printf("kills: %d, failures: %d, lost entries: %zu\n", kills_, failures_, lostEntries_);
    std::fflush(stdout);
    // True even with failures; the caller learns of those from failures().
    return true;
}
