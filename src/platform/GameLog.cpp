/*
 * Points std::clog at a buffer that copies each write to a size-capped file, to the standard
 * error, or to both. The constructor swaps the buffer in and the destructor puts the former one
 * back, which must therefore still exist.
 */
#include "platform/GameLog.hpp"

#include <algorithm>
#include <iostream>

GameLog::Sink::Sink(const std::filesystem::path& file, bool echo) : echo_(echo) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    file_.open(file, std::ios::out | std::ios::trunc);
    // Without a file the lines stay where a developer will find them.
    if (!file_.is_open()) echo_ = true;
}

std::streamsize GameLog::Sink::xsputn(const char* text, std::streamsize count) {
    if (file_.is_open() && written_ < kMaxBytes) {
        // With 10 bytes left, a 25-byte write puts 10 in the file and then the closing note; later
        // writes skip the file.
        const std::streamsize room = std::min(count, kMaxBytes - written_);
        file_.write(text, room);
        written_ += room;
        if (written_ >= kMaxBytes) file_ << "\n[the log stops here: " << kMaxBytes << " bytes this run]\n";
    }
    if (echo_) std::fwrite(text, 1, static_cast<size_t>(count), stderr);
    // The full count is returned even after a cut, or std::clog would go into a failed state.
    return count;
}

int GameLog::Sink::overflow(int c) {
    if (c == traits_type::eof()) return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    xsputn(&ch, 1);
    return c;
}

int GameLog::Sink::sync() {
    if (file_.is_open()) file_.flush();
    if (echo_) std::fflush(stderr);
    return 0;
}

GameLog::GameLog(const std::filesystem::path& file, bool echo)
    : sink_(file, echo), previous_(std::clog.rdbuf(&sink_)) {
    if (!sink_.fileOpen())
        std::cerr << "ferrowin: cannot write the log file " << file
                  << "; its lines go to the standard error\n";
}

GameLog::~GameLog() {
    std::clog.flush();
    std::clog.rdbuf(previous_);
}
