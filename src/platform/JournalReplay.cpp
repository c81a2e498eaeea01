/*
 * Replays journal lines in order into the set of states each key may be in afterwards. A committed
 * line replaces the key's set with one state, while any other line adds a state to it. For a key
 * with a committed int 3 and then an unfinished int 5, the set is {3, 5}; a later committed 7
 * leaves {7}.
 */
#include "platform/JournalReplay.hpp"

#include <algorithm>

using Kind = WriteJournal::Kind;

bool JournalReplay::Expectation::allows(const StoredState& state) const {
    // Type and text must both match: int 3 does not satisfy string "3".
    return std::find(allowed.begin(), allowed.end(), state) != allowed.end();
}

JournalReplay::JournalReplay(const std::vector<WriteJournal::Line>& lines) {
    for (const WriteJournal::Line& line : lines) {
        if (line.status == WriteJournal::Status::Committed) {
            committed(line.record);
            ++committedLines_;
        } else {
            underWay(line.record);
        }
    }
}

StoredState JournalReplay::stateOf(const WriteJournal::Record& record) {
    switch (record.kind) {
        case Kind::Int:
            return StoredValue{0, record.value};
        case Kind::Float:
            return StoredValue{1, record.value};
        case Kind::String:
            return StoredValue{2, record.value};
        case Kind::Delete:
        case Kind::DeleteAll:
            break;
    }
    return std::nullopt;
}

void JournalReplay::committed(const WriteJournal::Record& record) {
    if (record.kind == Kind::DeleteAll) {
        // Only keys named by earlier lines are touched; a key first named later starts afresh.
        for (auto& [key, expectation] : keys_) expectation = {{std::nullopt}, true};
        return;
    }
    keys_[record.key] = {{stateOf(record)}, true};
}

void JournalReplay::underWay(const WriteJournal::Record& record) {
    auto add = [](Expectation& expectation, const StoredState& state) {
        // Keeps the set free of duplicates, for example when a first-seen key has an unfinished
        // delete.
        if (!expectation.allows(state)) expectation.allowed.push_back(state);
    };
    if (record.kind == Kind::DeleteAll) {
        for (auto& [key, expectation] : keys_) add(expectation, std::nullopt);
        return;
    }
    auto [it, fresh] = keys_.try_emplace(record.key);
    // Never committed before: the key may still be missing.
    if (fresh) it->second.allowed.push_back(std::nullopt);
    add(it->second, stateOf(record));
}

std::string JournalReplay::describe(const StoredState& state) {
    if (!state) return "nothing";
    static const char* const kTypes[] = {"int", "float", "string"};
    const char* type = state->type >= 0 && state->type <= 2 ? kTypes[state->type] : "an unknown type";
    std::string text = WriteJournal::escape(state->text);
    // The limit counts escaped characters: 48 stay whole, 49 become 45 and three dots.
    if (text.size() > 48) text = text.substr(0, 45) + "...";
    return std::string(type) + (state->type == 2 ? " \"" + text + "\"" : " " + text);
}
