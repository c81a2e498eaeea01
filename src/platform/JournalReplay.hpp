#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/WriteJournal.hpp"

// An entry as the preference store holds it: its type (0 int, 1 float, 2 string, as in the
// table) and its value as text (an int in decimal, a float with nine digits or "nan", a string
// as it is). Encrypted entries are compared as they are stored: hashed key, sealed value.
struct StoredValue {
    int type = 0;
    std::string text;
    bool operator==(const StoredValue&) const = default;
};
// What a key must read in the store: a value, or nothing (deleted).
using StoredState = std::optional<StoredValue>;

// What a store must hold after a kill, worked out from its write journal (the kill-soak's check,
// and the store's own when it is opened with a journal). For each key, the
// allowed states are the one its last committed line gave, and any a later unfinished or
// failed line would give (that write was under way when the process died: it may have reached
// the store or not). A committed line binds the key ("every journaled entry must be there, with
// that value or a later one"); a key seen only in unfinished lines may also be missing.
class JournalReplay {
  public:
    struct Expectation {
        std::vector<StoredState> allowed;
        bool committed = false;  // a committed line binds this key
        bool allows(const StoredState& state) const;
    };

    // The allowed states of every key the lines name.
    explicit JournalReplay(const std::vector<WriteJournal::Line>& lines);

    const std::map<std::string, Expectation>& keys() const { return keys_; }
    size_t committedLines() const { return committedLines_; }

    // The state a record leaves its key in: its value, or nothing for a delete.
    static StoredState stateOf(const WriteJournal::Record& record);
    // "int 3", "string \"abc\"", "nothing"; long texts cut.
    static std::string describe(const StoredState& state);

  private:
    void committed(const WriteJournal::Record& record);
    void underWay(const WriteJournal::Record& record);

    std::map<std::string, Expectation> keys_;
    size_t committedLines_ = 0;
};
