#pragma once

#include <algorithm>
#include <ctime>
#include <vector>

// Timing helpers the frame benchmarks share: this thread's CPU time (so other work on the machine
// does not count), the mean and a percentile of a run of frame times, and a loop that times two
// worlds frame by frame, alternating which goes first so neither gains from a warm cache.
namespace bench {

inline double threadMs() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

inline double mean(const std::vector<double>& v) {
    double sum = 0.0;
    for (double x : v) sum += x;
    return v.empty() ? 0.0 : sum / static_cast<double>(v.size());
}

// The value below which a share `p` (0..1) of the run lies; 0 for an empty run.
inline double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(static_cast<double>(v.size() - 1) * p))];
}

inline double p99(const std::vector<double>& v) {
    return percentile(v, 0.99);
}

// Runs `frames` frames of `a` and `b` (anything with frame()), timing each into `aMs`/`bMs`.
template <typename A, typename B>
void alternate(int frames, A& a, B& b, std::vector<double>& aMs, std::vector<double>& bMs) {
    for (int f = 0; f < frames; ++f)
        for (int turn = 0; turn < 2; ++turn) {
            const bool aTurn = (turn == 0) == (f % 2 == 0);
            const double t = threadMs();
            if (aTurn)
                a.frame();
            else
                b.frame();
            (aTurn ? aMs : bMs).push_back(threadMs() - t);
        }
}

}  // namespace bench
