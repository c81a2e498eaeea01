#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "TempDir.hpp"
#include "platform/AnalyticsSink.hpp"

namespace fs = std::filesystem;

namespace {

// A last line without a newline still counts, and so does an empty line, which comes back as an
// empty string. A file that cannot be opened gives an empty list.
std::vector<std::string> readLines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

TEST(AnalyticsSinkTest, EachEventIsAppendedAsOneJsonLineAndKeptInMemory) {
    TempDir dir;
    const fs::path file = dir / "analytics.jsonl";
    // A half is exact in binary, so this time and the one 2 seconds later compare equal to the
    // parsed text.
    double now = 1700000000.5;
    {
        // The clock captures `now` by reference, so moving it on below changes the time of the
        // next event.
        AnalyticsSink sink(file, [&now] { return now; });
        sink.record("LevelStart", {{"Level", 3}});
        now += 2.0;
        sink.record("LevelWin", {{"Level", 3}, {"Time", 4.87f}, {"Skin", std::string("Yellow")}});
        ASSERT_EQ(sink.events().size(), 2u);
        EXPECT_EQ(sink.events()[1].name, "LevelWin");
        EXPECT_EQ(std::get<float>(sink.events()[1].params.at("Time")), 4.87f);
        EXPECT_TRUE(sink.lastError().empty());
        // Written at once, not when the sink goes away.
        EXPECT_EQ(readLines(file).size(), 2u);
    }
    {
        AnalyticsSink reopened(file, [&now] { return now; });  // appends, never truncates
        reopened.record("LevelLose", {});
    }
    const auto lines = readLines(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(nlohmann::json::parse(lines[0]),
              nlohmann::json::parse(R"({"event":"LevelStart","params":{"Level":3},"time":1700000000.5})"));
    EXPECT_EQ(
        nlohmann::json::parse(lines[1]),
        nlohmann::json::parse(
            R"({"event":"LevelWin","params":{"Level":3,"Time":4.87,"Skin":"Yellow"},"time":1700000002.5})"));
    // The closing brace belongs to the check: Time sorts after Level and Skin, so it ends the
    // params.
    EXPECT_NE(lines[1].find("\"Time\":4.87}"), std::string::npos)
        << lines[1];  // no float noise such as 4.869999885559082
    // An event without params still writes an empty object; a missing key would read as null and
    // fail.
    EXPECT_EQ(nlohmann::json::parse(lines[2])["params"], nlohmann::json::object());
}

TEST(AnalyticsSinkTest, ReportListLeavesOutTimesAndClearForgetsOnlyMemory) {
    TempDir dir;
    AnalyticsSink sink(dir / "analytics.jsonl", [] { return 5.0; });
    sink.record("LevelStart", {{"Level", 1}});
    EXPECT_EQ(sink.reportJson(), nlohmann::json::parse(R"([{"event":"LevelStart","params":{"Level":1}}])"));
    sink.clear();
    EXPECT_TRUE(sink.events().empty());
    EXPECT_EQ(readLines(dir / "analytics.jsonl").size(), 1u);
}

TEST(AnalyticsSinkTest, UnwritableLogIsReportedAndEventsStayInMemory) {
    TempDir dir;
    const fs::path file = dir / "missing-folder" / "analytics.jsonl";
    AnalyticsSink sink(file);
    EXPECT_NE(sink.lastError().find(file.string()), std::string::npos) << sink.lastError();
    sink.record("LevelStart", {{"Level", 2}});
    EXPECT_EQ(sink.events().size(), 1u);

    // A pipe under its name once held the game's start in the log's open.
    ASSERT_EQ(::mkfifo((dir / "pipe.jsonl").c_str(), 0600), 0);
    AnalyticsSink piped(dir / "pipe.jsonl");
    EXPECT_NE(piped.lastError().find("is not a regular file"), std::string::npos) << piped.lastError();
    piped.record("LevelStart", {{"Level", 2}});
    EXPECT_EQ(piped.events().size(), 1u);
}

// On a full disk every event's write fails: once that filled the standard error with a line per
// event (1,387 in one run).
TEST(AnalyticsSinkTest, AFullDiskIsToldOnceAMinuteNotOnceAnEvent) {
    std::ostringstream captured;
    std::streambuf* previous = std::cerr.rdbuf(captured.rdbuf());
    {
        AnalyticsSink sink(fs::path("/dev/full"));
        for (int i = 0; i < 1387; ++i) sink.record("LevelStart", {{"Level", i}});
        EXPECT_EQ(sink.events().size(), 1387u) << "the events stay in memory";
        EXPECT_NE(sink.lastError().find("cannot write to the analytics log"), std::string::npos);
    }
    std::cerr.rdbuf(previous);
    const std::string text = captured.str();
    EXPECT_LE(std::count(text.begin(), text.end(), '\n'), 1) << text.substr(0, 500);
}

// A run killed mid-line leaves a partial last line; the next run's events start on lines of their
// own, so every later line still reads as one event.
TEST(AnalyticsSinkTest, AnEventIsNeverGluedOntoAPartialLastLine) {
    TempDir dir;
    const fs::path file = dir / "analytics.jsonl";
    // The temporary stream closes at the end of this statement, so the partial line is on disk,
    // without a newline, before the sink opens the file.
    std::ofstream(file, std::ios::binary) << "{\"event\":\"LevelStart\",\"params\":{\"Lev";
    {
        AnalyticsSink sink(file, [] { return 1.0; });
        sink.record("LevelWin", {{"Level", 1}});
    }
    {
        AnalyticsSink sink(file, [] { return 2.0; });  // a whole last line: no empty line in between
        sink.record("LevelLose", {});
    }
    const std::vector<std::string> lines = readLines(file);
    // The partial line, LevelWin and LevelLose; an empty line added by the second sink would make
    // four.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "{\"event\":\"LevelStart\",\"params\":{\"Lev")
        << "the partial line is kept as it was";
    EXPECT_EQ(nlohmann::json::parse(lines[1])["event"], "LevelWin");
    EXPECT_EQ(nlohmann::json::parse(lines[2])["event"], "LevelLose");
}
