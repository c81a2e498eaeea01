/*
 * Builds the campaign's options in three layers, each overriding the one before: built-in
 * defaults, then environment variables, then the command line. Both outer layers go through one
 * table of numeric options, so they share the same ranges and parser. The finished options are
 * handed to SoakCampaign, and its result becomes the exit code: 2 for bad input, 1 for a campaign
 * that could not run or found failures.
 */
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "SoakCampaign.hpp"

// ferrowin-soak: the kill-soak of the preference store (docs/reliability.md). Plays scripted
// sessions of the real game in many data folders at once, SIGKILLs each at random moments and
// checks the store after every kill. The last line reads "kills: K, failures: F, lost entries: L";
// the exit code is 0 only when nothing failed.
namespace {
void usage() {
    std::fprintf(stderr,
                 "usage: ferrowin-soak [--kills N] [--seed N] [--jobs N] [--runs-per-folder N]\n"
                 "                     [--sabotage-every N] [--game FILE] [--soak-dir DIR] [--work DIR]\n"
                 "  SOAK_KILLS, SOAK_SEED and SOAK_JOBS stand for the first three options.\n");
}

// Accepts only a whole decimal number within low and high; "12x", "" and a value too big for long
// long are refused, and `out` is then left as it was. errno is cleared first because strtoll sets
// it on overflow but never resets it.
bool number(const char* text, long long low, long long high, long long& out) {
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < low || value > high) return false;
    out = value;
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    SoakCampaign::Options options;
    options.game = FERROWIN_BINARY;
    options.soakDir = FERROWIN_SOAK_DIR;
    options.work = "soak-work";
    // Without a given seed the clock picks one from 0 to 1000000006, so separate starts normally
    // play different campaigns.
    options.seed =
        static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) % 1000000007ULL;
    // Two folders per hardware thread, held between 2 and 32: 8 threads give 16 jobs, 24 give 32.
    // hardware_concurrency() may return 0 when the count is unknown, which the lower bound turns
    // into 2.
    options.jobs = static_cast<int>(std::max(2u, std::min(32u, 2 * std::thread::hardware_concurrency())));
    // A null variable marks an option that only the command line can set. The ranges of the
    // options stored as int must stay within int, since the setters cast without a check of their
    // own.
    struct Numeric {
        const char* option;
        const char* variable;
        long long low, high;
        std::function<void(long long)> set;
    };
    const Numeric numerics[] = {
        {"--kills", "SOAK_KILLS", 1, 10'000'000, [&](long long v) { options.kills = static_cast<int>(v); }},
        {"--seed", "SOAK_SEED", 0, 1LL << 62, [&](long long v) { options.seed = static_cast<uint64_t>(v); }},
        {"--jobs", "SOAK_JOBS", 1, 256, [&](long long v) { options.jobs = static_cast<int>(v); }},
        {"--runs-per-folder", nullptr, 1, 1'000'000,
         [&](long long v) { options.runsPerFolder = static_cast<int>(v); }},
        {"--sabotage-every", nullptr, 1, 1'000'000,
         [&](long long v) { options.sabotageEvery = static_cast<int>(v); }},
    };
    for (const Numeric& n : numerics) {
        const char* value = n.variable ? std::getenv(n.variable) : nullptr;
        // A variable set to nothing counts as unset and keeps the default.
        if (value == nullptr || *value == '\0') continue;
        long long v = 0;
        if (!number(value, n.low, n.high, v)) {
            std::fprintf(stderr, "ferrowin-soak: %s must be a whole number from %lld to %lld, not \"%s\"\n",
                         n.variable, n.low, n.high, value);
            // A bad variable ends the program even if an option would have overridden it:
            // SOAK_JOBS=abc with --jobs 4 still exits with 2.
            return 2;
        }
        n.set(v);
    }
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Handled before the test for a following argument, as it is the one option that takes no
        // value.
        if (arg == "--help") {
            usage();
            return 0;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "ferrowin-soak: %s needs a value\n", arg.c_str());
            usage();
            return 2;
        }
        // Steps past the value so that the loop's own increment lands on the next option. A
        // repeated option is simply set again, and the last one wins.
        const char* value = argv[++i];
        bool known = false;
        for (const Numeric& n : numerics) {
            if (arg != n.option) continue;
            // Remembers that the table handled the option, so the chain of path options below does
            // not report it as unknown.
            known = true;
            long long v = 0;
            if (!number(value, n.low, n.high, v)) {
                std::fprintf(stderr, "ferrowin-soak: %s takes a whole number from %lld to %lld, not \"%s\"\n",
                             n.option, n.low, n.high, value);
                return 2;
            }
            n.set(v);
        }
        if (arg == "--game") {
            options.game = value;
        } else if (arg == "--soak-dir") {
            options.soakDir = value;
        } else if (arg == "--work") {
            options.work = value;
        } else if (!known) {
            std::fprintf(stderr, "ferrowin-soak: unknown option %s\n", arg.c_str());
            usage();
            return 2;
        }
    }
    // Relative paths are resolved once, against the directory the program was started in, before
    // the campaign gets them.
    options.game = std::filesystem::absolute(options.game);
    options.soakDir = std::filesystem::absolute(options.soakDir);
    options.work = std::filesystem::absolute(options.work);
    SoakCampaign campaign(options);
    // A campaign that stops at calibration may have counted no failures, so its result is tested
    // before the count.
    if (!campaign.run()) return 1;
    return campaign.failures() == 0 ? 0 : 1;
}
