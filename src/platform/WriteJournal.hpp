#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FileDescriptor.hpp"

// An opt-in log of the preference store's writes, for the kill-soak (tools/soak, docs/reliability.md):
// with FERROWIN_WRITE_JOURNAL=FILE in the environment, every write of the store appends one line
// to FILE. A process killed at any moment then leaves a record of what it had committed, to hold
// the store to.
//
// A line is written in two parts around the commit: "KEY<tab>KIND<tab>VALUE<tab>" just before it,
// then "ok" (the commit returned; the line is synced to disk before the write returns to the game)
// or "failed" (the store refused it), and a line break. So a line that ends in "ok" is a write
// that was committed, and a line cut short is a write that was under way when the process died:
// it may or may not have reached the store. KIND is int, float, string, delete (VALUE empty) or
// deleteAll (KEY and VALUE empty). Keys and values are escaped (\\, \t, \n, \r and \xHH for the
// other control bytes), so that every byte of a key reaches the reader as it was.
//
// Opened after a run that was killed mid-line, the journal first ends that line, so the next
// write starts on a line of its own. Failures of the journal itself are said once on stderr and
// never touch the store or the game.
class WriteJournal {
  public:
    static constexpr const char* kEnvironmentVariable = "FERROWIN_WRITE_JOURNAL";

    enum class Kind { Int, Float, String, Delete, DeleteAll };
    struct Record {
        std::string key;
        Kind kind = Kind::Int;
        std::string value;  // as written in the journal: "12", "0.100000001", the text itself
    };
    enum class Status { Committed, Failed, Unfinished };
    struct Line {
        Record record;
        Status status = Status::Unfinished;
    };

    // Opens `file` to append (made when missing, owner-only); a failure is said once and isOpen() is false.
    explicit WriteJournal(std::filesystem::path file);
    ~WriteJournal();
    WriteJournal(const WriteJournal&) = delete;
    WriteJournal& operator=(const WriteJournal&) = delete;

    bool isOpen() const { return fd_.isOpen(); }
    const std::filesystem::path& file() const { return file_; }

    // Around each commit of the store: begin() before it, end() once it returned.
    void begin(const Record& record);
    void end(bool committed);

    // The value texts the store journals for its numbers.
    static std::string intText(int value);
    static std::string floatText(float value);
    // "int", "float", "string", "delete" or "deleteAll".
    static const char* kindName(Kind kind);

    // Every line of a journal, in order; a line that is not in the format (a part of a line the
    // writer was killed in) is Unfinished with what could be read of it. Missing file: no lines.
    static std::vector<Line> read(const std::filesystem::path& file);
    // The escaping described above, and back.
    static std::string escape(std::string_view text);
    static std::string unescape(std::string_view text);

  private:
    void append(std::string_view text, bool sync);

    std::filesystem::path file_;
    FileDescriptor fd_;
    bool reported_ = false;
};
