#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "GameRun.hpp"
#include "SoakSession.hpp"

// The kill-soak: many data folders at once, each played through random sessions of the real game
// and SIGKILLed at random moments; after every run the store is checked (StoreCheck). A seed fixes
// each folder's sessions, kill moments and kill counts, so a failure is played again with the same
// seed and number of folders (where a kill lands in the game's work still depends on the
// machine's speed). Failed folders are kept under WORK/failures.
class SoakCampaign {
  public:
    struct Options {
        int kills = 1000;
        uint64_t seed = 1;
        int jobs = 2;            // data folders played at once
        int runsPerFolder = 20;  // then a fresh folder starts, so first starts are killed too
        // Deletes the key of every Nth committed journal line from the store before each check:
        // a store that drops writes, which the check must catch (0: off).
        int sabotageEvery = 0;
        std::filesystem::path game;     // the ferrowin binary
        std::filesystem::path soakDir;  // tools/soak: sessions and levels
        std::filesystem::path work;     // emptied first
    };

    explicit SoakCampaign(Options options);
    // Plays the campaign; false when a session could not be calibrated (the message is printed).
    bool run();

    int kills() const { return kills_; }
    int failures() const { return failures_; }
    size_t lostEntries() const { return lostEntries_; }

  private:
    struct Calibration {
        double seconds = 0.0;
        int commits = 0;
    };

    bool calibrate();
    void playSlot(int slot, int killsToDo);
    GameRun::Plan plan(const SoakSession& session, std::mt19937_64& random) const;
    void sabotage(const std::filesystem::path& folder) const;
    void recordFailure(const std::filesystem::path& folder, const std::string& what,
                       const std::vector<std::string>& problems);
    void progress();

    Options options_;
    std::vector<SoakSession> sessions_;
    std::vector<Calibration> calibration_;
    std::mutex mutex_;
    int kills_ = 0;
    int failures_ = 0;
    size_t lostEntries_ = 0;
    size_t checkedEntries_ = 0;
    int runs_ = 0;
    std::map<int, int> endedByThemselves_;  // exit code -> runs
    std::map<std::string, int> killsByMoment_;
    std::set<std::string> earlyEnds_;
    int nextProgress_ = 0;
    double startedAt_ = 0.0;
};
