/*
 * Feeds the game one bad file at a time and checks the single message it prints, its exit code and
 * whether it ran. A table holds the cases; for each, the test chooses a path and options by the
 * kind of file, place() creates the file, and runGame() starts the game with only the standard
 * error collected. The small builders above the table wrap a fault in an otherwise well-formed
 * document, so that the columns, sizes and paths in the expected messages can be worked out
 * exactly. Changing a builder's fixed text shifts those numbers.
 */
#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "TempDir.hpp"
#include "app/RunProcess.hpp"
#include "gtest/gtest.h"

namespace fs = std::filesystem;

// Files that would once crash or hang the game, through the real binary: each must give one
// clean message naming the file and the place. A level, an input script or the sound table
// ends the run before its first frame with exit code 2; a broken settings file is reported and
// the game runs on with the built-in settings, leaving the file as it was.
namespace {

// Decides where the file goes, which options make the game read it and how the run must end:
// Settings is the one kind after which the game still runs.
enum class Kind { Level, Script, Settings, Sounds };

// Markers that stand in the text field in place of content. place() compares them by value and
// creates a special file instead of writing them.
const char* const kFifo = "<fifo>";
const char* const kDevZero = "<dev/zero>";

// One case of the table. The name also becomes the end of the test's name, so it must be unique
// and made of letters, digits and underscores.
struct Hostile {
    const char* name;
    Kind kind;
    // A function rather than a string, so that a text of ten million characters is built only when
    // its case runs and not held in the table for the whole program.
    std::function<std::string()> text;  // kFifo or kDevZero for those files
    std::string expected;               // what follows "FILE: " on the standard error
};

// GoogleTest prints a parameter with this in its messages and lists; without it the struct would
// appear as raw bytes.
std::ostream& operator<<(std::ostream& os, const Hostile& h) {
    return os << h.name;
}

// The text before the objects is exactly 100 characters long, so the first object starts at column
// 101. In LevelNumberPastDoubleRange, 1e309 ends 33 characters into the object, which gives column
// 133.
std::string level(const std::string& objects) {
    return R"({"levelType": "GetFruits", "oneStarTime": 30, "twoStarsTime": 20, "threeStarsTime": 10, "objects": [)" +
           objects + "]}";
}

// Everything but the hint's text takes 132 characters, hence 10000132 bytes for ten million. With
// 4001 the file is far below the size limit, so the limit on the text itself is what is met.
std::string hint(size_t length) {
    return level(R"({"prefab": "Hint", "text": ")" + std::string(length, 'x') + "\"}");
}

// The comma goes before each wall but the first, as JSON allows none at the end. 5001 walls are
// one too many for the list, yet take only about 180 kB, well under the file size limit.
std::string manyWalls(size_t count) {
    std::string objects;
    for (size_t i = 0; i < count; ++i)
        objects += std::string(i ? ", " : "") + R"({"prefab": "Wall", "size": [1, 1]})";
    return level(objects);
}

// The level, its list of objects and the wall are already three levels deep, so 61 lists fit
// within 64 and the 62nd is refused. Its bracket is at column 202: 140 characters come before the
// first one.
std::string nested(size_t depth) {
    return level(R"({"prefab": "Wall", "size": [1, 1], "x": )" + std::string(depth, '[') +
                 std::string(depth, ']') + "}");
}

// The path to the list that goes too deep. "x" itself is the first list and each "/0" steps into
// the next, so 61 steps name the 62nd.
std::string deepPointer(size_t lists) {
    std::string pointer = "/objects/0/x";
    for (size_t i = 0; i < lists; ++i) pointer += "/0";
    return pointer;
}

// The fields start at column 46, after 45 fixed characters. That puts the end of 1e309 at column
// 60 and the end of the second "freq" at column 92.
std::string cue(const std::string& fields) {
    return R"({"cues": [{"name": "Beep", "recipe": "tone", )" + fields + "}]}";
}

// Wraps a fixed text for the table; the function keeps its own copy.
std::function<std::string()> text(std::string t) {
    return [t] { return t; };
}

// Limits are mostly tested just past their edge, such as 4001 characters where 4000 are allowed,
// so a limit that moves shows up here. The ten-million-character cases are meant for the file size
// limit instead, which has to stop them before the text is parsed.
const Hostile kHostileFiles[] = {
    // Level files.
    {"LevelNotJson", Kind::Level, text("{\n  \"levelType\": \"GetFruits\",,\n}"),
     "line 2, column 28: not valid JSON: syntax error while parsing object key - unexpected ','; expected "
     "string literal"},
    {"LevelNumberPastDoubleRange", Kind::Level, text(level(R"({"prefab": "Wall", "size": [1e309, 1]})")),
     "line 1, column 133: a number too large to read (numbers must stay within about 1e308)"},
    {"LevelPositionPastFloatRange", Kind::Level,
     text(level(R"({"prefab": "Wall", "position": [1e39, 0], "size": [1, 1]})")),
     "/objects/0/position/0: must be from -1000 to 1000"},
    {"LevelRotationPastFloatRange", Kind::Level,
     text(level(R"({"prefab": "Wall", "rotation": -1e39, "size": [1, 1]})")),
     "/objects/0/rotation: must be from -3600 to 3600"},
    {"LevelTenMillionCharacterHint", Kind::Level, [] { return hint(10'000'000); },
     "is too large (10000132 bytes; at most 4194304 bytes are read from a file of this kind)"},
    {"LevelHintPastTheTextLimit", Kind::Level, [] { return hint(4001); },
     "/objects/0/text: must be at most 4000 characters long (it has 4001)"},
    {"LevelGiantGround", Kind::Level, text(level(R"({"prefab": "Ground", "size": [1.7e7, 1]})")),
     "/objects/0/size/0: must be at most 500"},
    {"LevelTooManyObjects", Kind::Level, [] { return manyWalls(5001); },
     "/objects: must have at most 5000 entries (it has 5001)"},
    {"LevelDuplicateKey", Kind::Level, text(level(R"({"prefab": "Wall", "size": [1, 1], "size": [2, 2]})")),
     "/objects/0/size: given twice (line 1, column 141); a key may appear only once in an object"},
    {"LevelWrongType", Kind::Level, text(level(R"({"prefab": "Wall", "size": "big"})")),
     "/objects/0/size: must be a size [width, height], not a string"},
    {"LevelNestedTooDeeply", Kind::Level, [] { return nested(100); },
     deepPointer(61) + ": nested too deeply (line 1, column 202; at most 64 levels)"},
    {"LevelFifo", Kind::Level, text(kFifo), "is a pipe (FIFO), not a regular file"},
    {"LevelDevZero", Kind::Level, text(kDevZero), "is a device, not a regular file"},

    // Input scripts.
    {"ScriptNotJson", Kind::Script, text("[{\"frame\": 2,\n  \"key\" \"R\"}]"),
     "line 2, column 11: not valid JSON: syntax error while parsing object separator - unexpected string "
     "literal; "
     "expected ':'"},
    {"ScriptNumberPastDoubleRange", Kind::Script, text(R"([{"frame": 2, "clock": 1e309}])"),
     "line 1, column 28: a number too large to read (numbers must stay within about 1e308)"},
    {"ScriptPointPastFloatRange", Kind::Script,
     text(R"([{"frame": 2, "drag": {"from": [0, 0], "to": [0, 1e39]}}])"),
     "/0/drag/to/1: must be from -1000 to 1000"},
    {"ScriptDragOfTwoToTheThirtyOneFrames", Kind::Script,
     text(R"([{"frame": 2, "drag": {"from": [0, 0], "to": [1, 1], "frames": 2147483648}}])"),
     "/0/drag/frames: must be from 1 to 36000"},
    {"ScriptDragFramesThatWouldWrap", Kind::Script,
     text(R"([{"frame": 2, "drag": {"from": [0, 0], "to": [1, 1], "frames": 4294967301}}])"),
     "/0/drag/frames: must be from 1 to 36000"},
    {"ScriptFramePastTheLimit", Kind::Script, text(R"([{"frame": 10000001, "key": "R"}])"),
     "/0/frame: must be from 0 to 10000000"},
    {"ScriptTenMillionCharacterTap", Kind::Script,
     [] { return R"([{"frame": 2, "tap": ")" + std::string(10'000'000, 'x') + "\"}]"; },
     "is too large (10000025 bytes; at most 8388608 bytes are read from a file of this kind)"},
    {"ScriptTapPathPastTheTextLimit", Kind::Script,
     [] { return R"([{"frame": 2, "tap": ")" + std::string(1001, 'x') + "\"}]"; },
     "/0/tap: must be at most 1000 characters long (it has 1001)"},
    {"ScriptDuplicateKey", Kind::Script, text(R"([{"frame": 2, "key": "R", "frame": 3}])"),
     "/0/frame: given twice (line 1, column 33); a key may appear only once in an object"},
    {"ScriptWrongType", Kind::Script, text(R"([{"frame": "2", "key": "R"}])"),
     "/0/frame: must be a whole number, not a string"},
    {"ScriptFifo", Kind::Script, text(kFifo), "is a pipe (FIFO), not a regular file"},
    {"ScriptDevZero", Kind::Script, text(kDevZero), "is a device, not a regular file"},

    // The settings: reported, and the game starts with the built-in ones.
    {"SettingsNotJson", Kind::Settings, text("{\n  \"adAppId\": \"s3cr3t"),
     "line 2, column 21: not valid JSON: syntax error while parsing value - invalid string: missing closing "
     "quote; using the built-in settings"},
    {"SettingsNumberPastDoubleRange", Kind::Settings, text(R"({"adAppId": 1e309})"),
     "line 1, column 17: a number too large to read (numbers must stay within about 1e308); using the "
     "built-in "
     "settings"},
    {"SettingsDuplicateKey", Kind::Settings, text(R"({"adAppId": "a", "adAppId": "b"})"),
     "/adAppId: given twice (line 1, column 26); a key may appear only once in an object; using the built-in "
     "settings"},
    {"SettingsWrongType", Kind::Settings, text(R"({"adAppId": 1e39})"),
     "/adAppId: must be a string, not a number; using the built-in value"},
    {"SettingsValuePastTheTextLimit", Kind::Settings,
     [] { return R"({"storePageUrl": ")" + std::string(2049, 'x') + "\"}"; },
     "/storePageUrl: must be at most 2048 characters long (it has 2049); using the built-in value"},
    {"SettingsTenMillionCharacterValue", Kind::Settings,
     [] { return R"({"storePageUrl": ")" + std::string(10'000'000, 'x') + "\"}"; },
     "is too large (10000020 bytes; at most 65536 bytes are read from a file of this kind); using the "
     "built-in "
     "settings"},
    {"SettingsFifo", Kind::Settings, text(kFifo),
     "is a pipe (FIFO), not a regular file; using the built-in settings"},
    {"SettingsDevZero", Kind::Settings, text(kDevZero),
     "is a device, not a regular file; using the built-in settings"},

    // The sound table.
    {"SoundsNotJson", Kind::Sounds, text("{\"cues\": [\n  {\"name\": \"Beep\",]}"),
     "line 2, column 19: not valid JSON: syntax error while parsing object key - unexpected ']'; expected "
     "string "
     "literal"},
    {"SoundsNumberPastDoubleRange", Kind::Sounds, text(cue(R"("volume": 1e309, "params": {})")),
     "line 1, column 60: a number too large to read (numbers must stay within about 1e308)"},
    {"SoundsNoteStartPastFloatRange", Kind::Sounds,
     text(R"({"cues": [{"name": "Ding", "recipe": "notes", "params": {"notes": [["A4", 1e39, 1]]}}]})"),
     "/cues/0/params/notes/0/1: must be from 0 to 120"},
    {"SoundsTooMuchSynthesis", Kind::Sounds,
     [] {
         // No single row is too much: the sum is. 100 notes of 50 seconds ask for 5000 seconds of
         // synthesis, over the 2000 allowed, although they all start at 0 and would sound
         // together.
         std::string rows;
         for (int i = 0; i < 100; ++i) rows += std::string(i ? ", " : "") + R"(["A4", 0, 50])";
         return R"({"cues": [{"name": "Drone", "recipe": "notes", "params": {"notes": [)" + rows + "]}}]}";
     },
     "/cues/0/params/notes: makes the cue ask for more than 2000 seconds of synthesis"},
    {"SoundsDuplicateKey", Kind::Sounds,
     text(cue(R"("params": {"freq": 440, "duration": 0.1, "freq": 880})")),
     "/cues/0/params/freq: given twice (line 1, column 92); a key may appear only once in an object"},
    {"SoundsWrongType", Kind::Sounds,
     text(cue(R"("volume": "loud", "params": {"freq": 440, "duration": 0.1})")),
     "/cues/0/volume: must be a number, not a string"},
    {"SoundsTenMillionCharacterName", Kind::Sounds,
     [] { return R"({"cues": [{"name": ")" + std::string(10'000'000, 'x') + R"(", "recipe": "tone"}]})"; },
     "is too large (10000042 bytes; at most 1048576 bytes are read from a file of this kind)"},
    {"SoundsNamePastTheTextLimit", Kind::Sounds,
     [] { return R"({"cues": [{"name": ")" + std::string(2001, 'x') + R"(", "recipe": "tone"}]})"; },
     "/cues/0/name: must be at most 2000 characters long (it has 2001)"},
    {"SoundsFifo", Kind::Sounds, text(kFifo), "is a pipe (FIFO), not a regular file"},
    {"SoundsDevZero", Kind::Sounds, text(kDevZero), "is a device, not a regular file"},
};

// Creates the file for a case, along with the folders above it. A failed ASSERT leaves only this
// function, not the test that called it.
void place(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    if (text == kFifo) {
        // Opening a FIFO for reading waits until somebody writes to it, and nobody does here, so a
        // game that opened it in the ordinary way would hang.
        ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    } else if (text == kDevZero) {
        // A link needs no special rights, unlike making a device node. Reading /dev/zero never
        // reaches an end, so the game has to look at what the link leads to before it reads.
        fs::create_symlink("/dev/zero", file);
    } else {
        // Binary, so the bytes on disk are exactly those that the expected sizes and columns were
        // counted from.
        std::ofstream(file, std::ios::binary) << text;
    }
}

// Has no state of its own; it only ties the test to its parameter type.
class HostileFileTest : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileFileTest, IsOneCleanErrorNamingTheFileAndThePlace) {
    const Hostile& h = GetParam();
    TempDir dir;
    const fs::path data = dir / "data";
    // Outside the data folder and not yet there, so its existence afterwards shows whether the
    // game ran.
    const fs::path report = dir / "report.json";
    fs::create_directories(data);
    std::vector<std::string> args = {"--headless", "--frames",     "5", "--data-dir", data.string(),
                                     "--report",   report.string()};
    std::string env;
    fs::path file;
    switch (h.kind) {
        case Kind::Level:
            file = dir / "levels" / "Level1.json";
            // The scene must be asked for as well, so that the run needs this very level.
            args.insert(args.end(), {"--levels", (dir / "levels").string(), "--scene", "Level1"});
            break;
        case Kind::Script:
            file = dir / "script.json";
            args.insert(args.end(), {"--input", file.string()});
            break;
        case Kind::Settings:
            // No option is needed: the game looks for its settings in the folder given by
            // --data-dir.
            file = data / "settings.json";
            break;
        case Kind::Sounds:
            file = dir / "game" / "sounds.json";
            // A game folder of its own whose only fault is the sound table (its levels folder is there).
            std::filesystem::create_directories(dir / "game" / "levels");
            // The sound table has no option either; this variable points the game to a different
            // game folder.
            env = "FERROWIN_DATA='" + (dir / "game").string() + "'";
            break;
    }
    // Built once and kept, since the file is compared with it after the run.
    const std::string text = h.text();
    place(file, text);

    const ProcessResult r = runGame(args, env, /*stderrOnly=*/true);
    // The message must have the program's name, the full path and the expected text directly after
    // one another; more may follow. Only the first 2000 characters are shown on failure, in case
    // the game echoed a huge input.
    EXPECT_NE(r.output.find("ferrowin: " + file.string() + ": " + h.expected), std::string::npos)
        << "standard error:\n"
        << r.output.substr(0, 2000);
    if (h.kind == Kind::Settings) {
        EXPECT_EQ(r.exitCode, 0) << "a broken settings file must not stop the game";
        EXPECT_TRUE(fs::exists(report)) << "the run went on";
        // The special files are not read back: opening the FIFO would block the test itself, and
        // /dev/zero has no end.
        if (text != kFifo && text != kDevZero) {
            std::ifstream in(file, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text)
                << "the file is left as it was";
        }
    } else {
        EXPECT_EQ(r.exitCode, 2);
        // The report would be written by a run, so its absence shows that the file was refused
        // beforehand.
        EXPECT_FALSE(fs::exists(report)) << "no frame ran";
    }
    // This also catches a message that quotes the offending value in full, which for the largest
    // cases would be ten million characters.
    EXPECT_LT(r.output.size(), 1000u) << "one message, not a flood";
}

INSTANTIATE_TEST_SUITE_P(Files, HostileFileTest, ::testing::ValuesIn(kHostileFiles),
                         [](const ::testing::TestParamInfo<Hostile>& info) {
                             // Names each test after its case, such as LevelFifo, where GoogleTest
                             // would otherwise use the index in the table. A single case can then
                             // be picked with a filter, and adding one does not rename the others.
                             return std::string(info.param.name);
                         });

}  // namespace
