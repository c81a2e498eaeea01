/*
 * Runs FileText::read over a table of paths, from ordinary files to folders, pipes and devices,
 * with a limit of ten bytes. For each row a fresh temporary folder is made, the row's function
 * builds its path there or names a fixed one, and the result is compared with the expected text or
 * the start of the expected problem.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "TempDir.hpp"
#include "engine/FileText.hpp"

namespace fs = std::filesystem;

namespace {
struct Case {
    const char* what;
    std::function<fs::path(const TempDir&)> make;
    std::optional<std::string> text;  // what is read, or nothing
    std::string problem;              // else the start of the problem
};

fs::path write(const TempDir& dir, const std::string& text) {
    fs::path file = dir / "file.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before its path is returned. Binary mode keeps the byte count exact for the limit
    // cases.
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

TEST(FileTextTest, ReadsRegularFilesUpToTheLimitAndNothingElse) {
    constexpr size_t kLimit = 10;
    const Case cases[] = {
        {"a regular file", [](const TempDir& d) { return write(d, "[1, 2]"); }, "[1, 2]", ""},
        {"an empty file", [](const TempDir& d) { return write(d, ""); }, "", ""},
        {"exactly the limit", [](const TempDir& d) { return write(d, "0123456789"); }, "0123456789", ""},
        {"a link to a regular file",
         [](const TempDir& d) {
             fs::create_symlink(write(d, "{}"), d / "link.json");
             return d / "link.json";
         },
         "{}", ""},
        {"one byte past the limit", [](const TempDir& d) { return write(d, "0123456789A"); }, std::nullopt,
         "is too large (11 bytes; at most 10 bytes"},
        {"a missing file", [](const TempDir& d) { return d / "nowhere.json"; }, std::nullopt,
         "cannot be read (No such file or directory)"},
        {"a folder", [](const TempDir& d) { return d.path(); }, std::nullopt, "is a folder, not a file"},
        {"a FIFO nobody writes to",
         [](const TempDir& d) {
             // Opening a pipe for reading normally blocks until a writer comes, so a reader that
             // opened it plainly would hang here.
             mkfifo((d / "fifo").c_str(), 0600);
             return d / "fifo";
         },
         std::nullopt, "is a pipe (FIFO), not a regular file"},
        {"/dev/zero", [](const TempDir&) { return fs::path("/dev/zero"); }, std::nullopt,
         "is a device, not a regular file"},
        {"a link to /dev/zero",
         [](const TempDir& d) {
             fs::create_symlink("/dev/zero", d / "zero.json");
             return d / "zero.json";
         },
         std::nullopt, "is a device, not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        std::string problem;
        std::optional<std::string> text = FileText::read(c.make(dir), kLimit, problem);
        // Comparing optionals keeps an empty file, which gives "", apart from a refused one, which
        // gives nothing.
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << problem;
    }
}
}  // namespace
