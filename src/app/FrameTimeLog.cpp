/*
 * Collects one CPU time per frame in memory and writes them all out in one go, so this log's file
 * work stays out of the measured spans. begin() and end() have to run on the same thread, because
 * threadMs() reads the calling thread's own CPU clock.
 */
#include "app/FrameTimeLog.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

std::optional<FrameTimeLog> FrameTimeLog::fromEnvironment() {
    const char* file = std::getenv(kVariable);
    // A variable set to an empty string counts as not set; drawing is on only for exactly "1".
    if (!file || !*file) return std::nullopt;
    const char* draw = std::getenv(kDrawVariable);
    return FrameTimeLog(file, draw && std::strcmp(draw, "1") == 0);
}

double FrameTimeLog::threadMs() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

void FrameTimeLog::begin() {
    startedAt_ = threadMs();
}

void FrameTimeLog::end() {
    if (ms_.size() < kMaxFrames) ms_.push_back(static_cast<float>(threadMs() - startedAt_));
}

bool FrameTimeLog::write(std::string& error) const {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(file_.c_str(), "w"), &std::fclose);
    if (!out) {
        error = std::string("cannot write the frame times to ") + file_ + ": " + std::strerror(errno);
        return false;
    }
    for (float ms : ms_) std::fprintf(out.get(), "%.3f\n", static_cast<double>(ms));
    if (std::ferror(out.get())) {
        error = "cannot write the frame times to " + file_;
        return false;
    }
    return true;
}
