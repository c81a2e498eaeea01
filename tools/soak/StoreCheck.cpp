/*
 * Opens the store after a run and compares its rows with the states the write journal allows.
 * run() first gathers what opening the store and SQLite's integrity check report, then loads the
 * rows through entries() and strikes out each key the journal knows. Whatever rows remain at the
 * end have no write to account for them. Problems are collected rather than thrown, and only a
 * store that does not open ends the check early.
 */
#include "StoreCheck.hpp"

#include <sqlite3.h>

#include "platform/PreferenceStore.hpp"
#include "platform/SqliteStatement.hpp"

namespace {
std::string shownKey(const std::string& key) {
    std::string text = WriteJournal::escape(key);
    // Cut after escaping, so the limit applies to what is shown: 50 characters become the first 37
    // and three dots, 40 in all.
    return "\"" + (text.size() > 40 ? text.substr(0, 37) + "..." : text) + "\"";
}

std::vector<std::string> integrityProblems(sqlite3* db) {
    std::vector<std::string> problems;
    SqliteStatement check(db, "PRAGMA integrity_check");
    if (!check.ok()) {
        problems.push_back("the integrity check could not run: " + check.error());
        return problems;
    }
    int rc;
    // A sound database answers with the single row "ok"; otherwise each row names a problem.
    // Ending on anything but SQLITE_DONE means the check itself broke off.
    while ((rc = check.step()) == SQLITE_ROW)
        if (const std::string verdict = check.text(0); verdict != "ok")
            problems.push_back("integrity check: " + verdict);
    if (rc != SQLITE_DONE) problems.push_back("the integrity check failed: " + check.error());
    return problems;
}
}  // namespace

std::map<std::string, StoredValue> StoreCheck::entries(sqlite3* db) {
    std::map<std::string, StoredValue> rows;
    SqliteStatement select(db, "SELECT key, type, value FROM prefs");
    while (select.step() == SQLITE_ROW) {
        std::string name = select.blob(0);
        StoredValue value;
        value.type = static_cast<int>(select.integer(1));
        switch (select.type(2)) {
            case SQLITE_INTEGER:
                value.text = std::to_string(select.integer(2));
                break;
            case SQLITE_FLOAT:
                // SQLite holds reals as doubles; narrowing to float first gives the text of the
                // float value.
                value.text = WriteJournal::floatText(static_cast<float>(select.real(2)));
                break;
            case SQLITE_NULL:  // SQLite keeps a NaN as NULL
                value.text = "nan";
                break;
            default:
                value.text = select.blob(2);
        }
        rows.emplace(std::move(name), std::move(value));
    }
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
    // Here a store is open, but the damaged one was set aside, so the check notes it and goes on.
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
        // A missing row is a state of its own, which the journal may allow, for instance after a
        // removal.
        const StoredState found = row != rows.end() ? StoredState(row->second) : std::nullopt;
        // Erased before the verdict on the value, so that a key with a wrong value is not reported
        // a second time among the leftover rows.
        if (row != rows.end()) rows.erase(row);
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
