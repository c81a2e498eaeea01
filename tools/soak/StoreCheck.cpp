/*
 * Judges one data folder's store after a run by setting two accounts side by side: the rows SQLite
 * holds and the states a replay of the write journal allows. The store is opened first through
 * PreferenceStore, whose handle then serves both the integrity check and the reading of rows. Each
 * finding becomes a line of text in the verdict, and the checks go on after one fails, except when
 * the store does not open.
 */
#include "StoreCheck.hpp"

#include <sqlite3.h>

#include "platform/PreferenceStore.hpp"

namespace {
// Keys are escaped before they are shortened, so the limit counts the characters printed: an
// escaped key of 41 is cut to 37 plus "...", 40 in all, while one of 40 stays whole.
std::string shownKey(const std::string& key) {
    std::string text = WriteJournal::escape(key);
    return "\"" + (text.size() > 40 ? text.substr(0, 37) + "..." : text) + "\"";
}

// SQLite answers with a single row "ok" when it finds nothing, otherwise with a row for each
// problem, so each row that differs from "ok" is kept.
std::vector<std::string> integrityProblems(sqlite3* db) {
    std::vector<std::string> problems;
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) != SQLITE_OK) {
        problems.push_back(std::string("the integrity check could not run: ") + sqlite3_errmsg(db));
        return problems;
    }
    int rc;
    while ((rc = sqlite3_step(check)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        const std::string verdict = text != nullptr ? text : "";
        if (verdict != "ok") problems.push_back("integrity check: " + verdict);
    }
    // The loop also ends on an error, which must not pass for a clean result. The message is read
    // before the statement is finalized, while it still belongs to the failed step.
    if (rc != SQLITE_DONE)
        problems.push_back(std::string("the integrity check failed: ") + sqlite3_errmsg(db));
    sqlite3_finalize(check);
    return problems;
}
}  // namespace

// Gives each value the text form that run() compares with the journal's. When the select cannot be
// prepared the map is empty, so run() then sees each key as absent.
std::map<std::string, StoredValue> StoreCheck::entries(sqlite3* db) {
    std::map<std::string, StoredValue> rows;
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &select, nullptr) != SQLITE_OK)
        return rows;
    while (sqlite3_step(select) == SQLITE_ROW) {
        // Keys and texts are taken as bytes with their length, so a zero byte inside does not cut
        // them short. An empty blob comes back as a null pointer, hence the "" with length 0.
        const auto* key = static_cast<const char*>(sqlite3_column_blob(select, 0));
        std::string name(key != nullptr ? key : "", static_cast<size_t>(sqlite3_column_bytes(select, 0)));
        StoredValue value;
        value.type = sqlite3_column_int(select, 1);
        switch (sqlite3_column_type(select, 2)) {
            case SQLITE_INTEGER:
                value.text = std::to_string(sqlite3_column_int64(select, 2));
                break;
            case SQLITE_FLOAT:
                // SQLite stores reals as doubles; narrowing to float first lets floatText write
                // the value at float precision.
                value.text = WriteJournal::floatText(static_cast<float>(sqlite3_column_double(select, 2)));
                break;
            case SQLITE_NULL:  // SQLite keeps a NaN as NULL
                value.text = "nan";
                break;
            default: {
                const auto* text = static_cast<const char*>(sqlite3_column_blob(select, 2));
                value.text.assign(text != nullptr ? text : "",
                                  static_cast<size_t>(sqlite3_column_bytes(select, 2)));
            }
        }
        rows.emplace(std::move(name), std::move(value));
    }
    sqlite3_finalize(select);
    return rows;
}

StoreCheck::Verdict StoreCheck::run(const std::filesystem::path& storeFile,
                                    const std::filesystem::path& journal) {
    Verdict verdict;
    PreferenceStore store(storeFile);
    if (!store.isOpen()) {
        verdict.problems.push_back("the store does not open: " + store.lastError());
        return verdict;
    }
    // A store that was set aside still has an open one in its place, so the checks below go on and
    // also report what is missing from it.
    if (store.movedAsideTo()) verdict.problems.push_back("the store was found damaged: " + store.lastError());
    for (const std::string& warning : store.warnings())
        verdict.problems.push_back("the player is told: " + warning);
    for (std::string& problem : integrityProblems(store.handle()))
        verdict.problems.push_back(std::move(problem));

    std::map<std::string, StoredValue> rows = entries(store.handle());
    const JournalReplay replay(WriteJournal::read(journal));
    for (const auto& [key, expectation] : replay.keys()) {
        verdict.checkedEntries += expectation.committed;
        auto row = rows.find(key);
        const StoredState found = row != rows.end() ? StoredState(row->second) : std::nullopt;
        // Rows the journal knows are taken out as they are met, leaving the unexplained ones for
        // the last loop: with A and B in the journal and A, B and C in the store, C remains.
        // `found` has its own copy of the value, so it outlives the erased row.
        if (row != rows.end()) rows.erase(row);
        // An absent row is passed as nullopt and can be a permitted state too, so a missing key is
        // not a loss in itself.
        if (expectation.allows(found)) continue;
        ++verdict.lostEntries;
        std::string wanted;
        for (const StoredState& state : expectation.allowed)
            wanted += (wanted.empty() ? "" : " or ") + JournalReplay::describe(state);
        verdict.problems.push_back("lost entry " + shownKey(key) + ": the journal says " + wanted +
                                   ", the store has " + JournalReplay::describe(found));
    }
    for (const auto& [key, value] : rows)
        verdict.problems.push_back("entry " + shownKey(key) + " (" + JournalReplay::describe(value) +
                                   ") was put there by no journaled write");
    return verdict;
}
