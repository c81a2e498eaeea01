/*
 * Checks that a journal attached to a PreferenceStore holds one readable line per write, with the
 * write's outcome, and that it survives being cut off in mid-line. A line is made in two steps,
 * begin() with the record and end() with the result, and WriteJournal::read turns the file back
 * into records with a status. The tests either write through the store or lay down broken bytes by
 * hand and then read them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "TempDir.hpp"
#include "platform/PreferenceStore.hpp"
#include "platform/WriteJournal.hpp"

namespace fs = std::filesystem;
using namespace std::string_literals;
using Kind = WriteJournal::Kind;
using Status = WriteJournal::Status;

namespace {
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

TEST(WriteJournalTest, EveryCommittedWriteIsLoggedWithItsKindAndExactValue) {
    TempDir dir;
    // Holds a tab, a line break, a backslash, a NUL and a DEL byte. The s suffix is needed, since
    // a plain literal would end at the NUL.
    const std::string hostileKey = "tab\there\nnew\\line\0nul\x7f"s;
    {
        // The inner scope destroys the store, and the journal it owns, before the file is read.
        PreferenceStore store(dir / "prefs.db");
        store.journalWrites(std::make_unique<WriteJournal>(dir / "journal.txt"));
        store.setInt("gold", -12);
        store.setFloat("pinSpeed", 0.1f);
        store.setString(hostileKey, "caf\xc3\xa9\r\n"s);
        store.deleteKey("gold");
        store.deleteAll();
        store.exec("PRAGMA query_only = 1");
        store.setInt("refused", 1);
    }
    const std::vector<WriteJournal::Line> lines = WriteJournal::read(dir / "journal.txt");
    ASSERT_EQ(lines.size(), 6u) << readBytes(dir / "journal.txt");
    const struct {
        std::string key;
        Kind kind;
        // The value as text. A float has up to nine significant digits, which is enough to read
        // the same float back: 0.1f becomes 0.100000001.
        std::string value;
        Status status;
    } expected[] = {
        {"gold", Kind::Int, "-12", Status::Committed},
        {"pinSpeed", Kind::Float, "0.100000001", Status::Committed},
        {hostileKey, Kind::String, "caf\xc3\xa9\r\n"s, Status::Committed},
        {"gold", Kind::Delete, "", Status::Committed},
        {"", Kind::DeleteAll, "", Status::Committed},
        {"refused", Kind::Int, "1", Status::Failed},
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i].record.key, expected[i].key);
        EXPECT_EQ(lines[i].record.kind, expected[i].kind);
        EXPECT_EQ(lines[i].record.value, expected[i].value);
        EXPECT_EQ(lines[i].status, expected[i].status);
    }
    // One line per write: no raw tab or line break of a key splits a line.
    const std::string text = readBytes(dir / "journal.txt");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 6);
}

TEST(WriteJournalTest, ALineCutByAKillIsUnfinishedAndTheNextRunStartsAFreshLine) {
    TempDir dir;
    const fs::path journal = dir / "journal.txt";
    // Killed after the first part of "skin" (its commit under way), and in the first part of
    // "coins" (its commit never began).
    std::ofstream(journal, std::ios::binary) << "gold\tint\t5\tok\nskin\tstring\tYellow\t";
    {
        WriteJournal next(journal);
        // The file ends inside the "skin" line, so the new record has to start on a line of its
        // own. Otherwise it would run on as part of that one.
        next.begin({"gold", Kind::Int, "6"});
        next.end(true);
    }
    std::ofstream(journal, std::ios::binary | std::ios::app) << "coi";
    const std::vector<WriteJournal::Line> lines = WriteJournal::read(journal);
    // The three are gold 5, skin and gold 6. The trailing "coi" has no complete field and yields
    // no line.
    ASSERT_EQ(lines.size(), 3u) << readBytes(journal);
    EXPECT_EQ(lines[0].status, Status::Committed);
    EXPECT_EQ(lines[1].record.key, "skin");
    EXPECT_EQ(lines[1].record.value, "Yellow");
    EXPECT_EQ(lines[1].status, Status::Unfinished);
    EXPECT_EQ(lines[2].record.value, "6");
    EXPECT_EQ(lines[2].status, Status::Committed);
}

TEST(WriteJournalTest, FloatsAndEscapesComeBackExactly) {
    // A fraction with no exact binary form, a negative, the largest float, the smallest normal
    // one, and 2^24 + 1, which as a float is already rounded to 16777216.
    for (float f : {0.1f, -80.0f, 3.4028235e38f, 1.17549435e-38f, 16777217.0f})
        EXPECT_EQ(std::stof(WriteJournal::floatText(f)), f) << WriteJournal::floatText(f);
    // Checked by its text, because NaN never compares equal to itself.
    EXPECT_EQ(WriteJournal::floatText(std::nanf("")), "nan");
    std::string everyByte;
    for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
    EXPECT_EQ(WriteJournal::unescape(WriteJournal::escape(everyByte)), everyByte);
    // Tab separates the fields and line break the records, so neither may be left in escaped text.
    EXPECT_EQ(WriteJournal::escape(everyByte).find_first_of("\t\n"), std::string::npos);
}
