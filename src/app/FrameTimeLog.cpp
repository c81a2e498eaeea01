/*
 * Takes one sample per frame between begin() and end(), keeps them in memory and prints them in
 * write(). The counter given to measureWindow() selects both the clock and the line format, so it
 * must be set before the first begin().
 */
#include "app/FrameTimeLog.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

std::optional<FrameTimeLog> FrameTimeLog::fromEnvironment() {
    const char* file = std::getenv(kVariable);
    if (!file || !*file) return std::nullopt;
    const char* draw = std::getenv(kDrawVariable);
    return FrameTimeLog(file, draw && std::strcmp(draw, "1") == 0);
}

std::optional<int> FrameTimeLog::qualityFromEnvironment() {
    const char* file = std::getenv(kVariable);
    const char* quality = std::getenv(kQualityVariable);
    if (!file || !*file || !quality) return std::nullopt;
    // Only the exact texts "0", "1" and "2" match; "02", "3" or an empty value gives nullopt.
    for (int level = 0; level < 3; ++level)
        if (std::string_view(quality) == std::to_string(level)) return level;
    return std::nullopt;
}

void FrameTimeLog::measureWindow(std::function<uint64_t()> drawCalls) {
    drawCalls_ = std::move(drawCalls);
}

double FrameTimeLog::nowMs() const {
    timespec ts;
    // CPU time leaves out waiting. Only differences between readings count: 2 s and 500000 ns read
    // as 2000.5.
    clock_gettime(drawCalls_ ? CLOCK_MONOTONIC : CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

void FrameTimeLog::begin() {
    startedAt_ = nowMs();
    if (drawCalls_) callsAtStart_ = drawCalls_();
}

void FrameTimeLog::end() {
    // Returning before both pushes keeps ms_ and calls_ paired by index.
    if (ms_.size() >= kMaxFrames) return;
    ms_.push_back(static_cast<float>(nowMs() - startedAt_));
    // A total of 1500 at begin() and 1720 now logs 220.
    if (drawCalls_) calls_.push_back(static_cast<uint32_t>(drawCalls_() - callsAtStart_));
}

bool FrameTimeLog::write(std::string& error) const {
    // Closes the file on every return; a null pointer is never passed to fclose.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(file_.c_str(), "w"), &std::fclose);
    if (!out) {
        error = std::string("cannot write the frame times to ") + file_ + ": " + std::strerror(errno);
        return false;
    }
    for (size_t i = 0; i < ms_.size(); ++i) {
        std::fprintf(out.get(), "%.3f", static_cast<double>(ms_[i]));
        if (i < calls_.size()) std::fprintf(out.get(), " %u", calls_[i]);
        std::fputc('\n', out.get());
    }
    if (std::ferror(out.get())) {
        error = "cannot write the frame times to " + file_;
        return false;
    }
    return true;
}
