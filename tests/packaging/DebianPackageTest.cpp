/*
 * Builds the Debian package with CPack and checks the result through Debian's own tools: its
 * control fields, its dependencies, its file list and the game run from an unpacked copy. The
 * package is made once and kept in static members, and every test first confirms that this worked.
 * The free functions turn the tools' text output into names and paths. For dependencies they form
 * a chain: a library name from objdump becomes a path through ldd, then a package through dpkg,
 * which must be among those in the Depends field.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "TempDir.hpp"
#include "app/RunProcess.hpp"
#include "packaging/InstalledTree.hpp"

namespace fs = std::filesystem;

namespace {

// Splits at one separator, trims each piece and drops the empty ones, so a run of spaces counts as
// one and no returned word is empty. Callers rely on that when they take front() or parts[0] of a
// line's words.
std::vector<std::string> words(const std::string& text, char separator) {
    std::vector<std::string> out;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, separator)) {
        // For a piece of nothing but blanks the search gives npos, which erases it all. The next
        // line then finds npos again, and adding 1 wraps it to 0, a valid erase on an empty
        // string.
        item.erase(0, item.find_first_not_of(" \t\n"));
        item.erase(item.find_last_not_of(" \t\n") + 1);
        if (!item.empty()) out.push_back(item);
    }
    return out;
}

// The runtime package list, in order, without its comments.
std::vector<std::string> runtimePackages() {
    std::ifstream in(std::string(FERROWIN_SOURCE_DIR) + "/tools/debian-runtime-packages.txt");
    std::vector<std::string> packages;
    std::string line;
    while (std::getline(in, line)) {
        // Without a '#', find gives npos and substr keeps the whole line. A line that is only a
        // comment becomes empty and yields no name below.
        line = line.substr(0, line.find('#'));
        std::stringstream words(line);
        std::string name;
        if (words >> name) packages.push_back(name);
    }
    return packages;
}

// Where ldd found a library: "libz.so.1 => /lib/x86_64-linux-gnu/libz.so.1 (0x...)", or the
// dynamic loader, which it lists by its path alone ("/lib64/ld-linux-x86-64.so.2 (0x...)").
std::string resolvedPath(const std::string& ldd, const std::string& library) {
    for (const std::string& line : words(ldd, '\n')) {
        const std::vector<std::string> parts = words(line, ' ');
        if (parts.size() >= 3 && parts[0] == library && parts[1] == "=>") return parts[2];
        // The slash is required because ldd also lists entries that have no file, such as
        // linux-vdso.so.1, by a bare name that would otherwise pass for a path.
        if (fs::path(parts[0]).filename() == library && parts[0].find('/') != std::string::npos)
            return parts[0];
    }
    return "";
}

// The Debian package that ships a library file. Merged /usr: a file may be known under /lib.
std::string owningPackage(const std::string& path) {
    // dpkg knows a file only by the path its package recorded, while ldd may report the other
    // spelling. So /lib/x/libz.so.1 is also tried as /usr/lib/x/libz.so.1, and a path under /usr
    // is also tried without its first four characters.
    for (std::string candidate : {path, path.rfind("/usr/", 0) == 0 ? path.substr(4) : "/usr" + path}) {
        const ProcessResult r = runCommand({"dpkg", "-S", candidate});
        // The answer looks like "zlib1g:amd64: /usr/lib/...", so cutting at the first colon leaves
        // "zlib1g". The comma ends the first name when several packages share the path.
        if (r.exitCode == 0) return r.output.substr(0, r.output.find_first_of(":,"));
    }
    return "";
}

// The package name of each entry of a Depends field, without its version ("libc6 (>= 2.34)").
std::vector<std::string> dependedPackages(const std::string& depends) {
    // Only the first word of each entry is kept, so for alternatives such as "a | b" just "a" is
    // returned.
    std::vector<std::string> names;
    for (const std::string& entry : words(depends, ',')) names.push_back(words(entry, ' ').front());
    return names;
}

// One package, made once for the suite: CPack takes a while.
class DebianPackageTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        out = new TempDir;
        made = runCommand({FERROWIN_CPACK, "--config", std::string(FERROWIN_BUILD_DIR) + "/CPackConfig.cmake",
                           "-G", "DEB", "-B", out->path().string()});
        // CPack chooses the file name, so the package is found by its extension. If there is none,
        // `deb` stays empty and SetUp reports it.
        for (const auto& entry : fs::directory_iterator(out->path()))
            if (entry.path().extension() == ".deb") deb = entry.path();
    }
    static void TearDownTestSuite() {
        delete out;
        out = nullptr;
    }
    void SetUp() override {
        // A fatal failure here keeps the test body from running, so a failed build shows CPack's
        // output in each test instead of errors about a package that does not exist.
        ASSERT_EQ(made.exitCode, 0) << made.output;
        ASSERT_FALSE(deb.empty()) << made.output;
    }
    std::string field(const std::string& name) {
        const ProcessResult r = runCommand({"dpkg-deb", "-f", deb.string(), name});
        // This has to be EXPECT: the ASSERT macros return without a value, which a function
        // returning a string cannot do.
        EXPECT_EQ(r.exitCode, 0) << r.output;
        return words(r.output, '\n').empty() ? "" : words(r.output, '\n').front();
    }

    // Static because googletest makes a new fixture object for each test, and SetUpTestSuite runs
    // before there is one.
    static inline TempDir* out = nullptr;
    static inline ProcessResult made;
    static inline fs::path deb;
};

TEST_F(DebianPackageTest, DependsOnThePackagesOfEveryLibraryTheGameLinksAndOnItsFonts) {
#ifdef FERROWIN_SANITIZED
    GTEST_SKIP() << "a sanitizer build links the sanitizer runtimes; packages are made from a plain build";
#endif
    EXPECT_EQ(field("Package"), "ferrowin");
    EXPECT_EQ(field("Section"), "games");
    const std::vector<std::string> depends = dependedPackages(field("Depends"));
    const std::set<std::string> allowed(depends.begin(), depends.end());
    for (const std::string& package : runtimePackages())
        EXPECT_TRUE(allowed.count(package)) << package << " of tools/debian-runtime-packages.txt";
    for (const std::string& package : depends) {
        EXPECT_EQ(package.find("-dev"), std::string::npos) << package << " is a build package";
        // dpkg-query fails for a name it has no record of, so this also catches a misspelt
        // dependency. It needs the packages to be known on the machine running the test.
        EXPECT_EQ(runCommand({"dpkg-query", "-W", package}).exitCode, 0)
            << package << " is not a known package";
    }

    // Every library the binary asks for by name comes with a package it depends on.
    const ProcessResult needed = runCommand({"objdump", "-p", FERROWIN_BINARY});
    ASSERT_EQ(needed.exitCode, 0) << needed.output;
    // ldd also lists the libraries that other libraries pull in, so it serves only to find paths.
    // Which libraries must be covered is decided by the NEEDED entries.
    const ProcessResult resolved = runCommand({"ldd", FERROWIN_BINARY});
    ASSERT_EQ(resolved.exitCode, 0) << resolved.output;
    int libraries = 0;
    for (const std::string& line : words(needed.output, '\n')) {
        // objdump indents these lines; words() has already trimmed them, so the entry starts at
        // position 0 and its last word is the library's name.
        if (line.rfind("NEEDED", 0) != 0) continue;
        const std::string library = words(line, ' ').back();
        const std::string path = resolvedPath(resolved.output, library);
        ASSERT_NE(path, "") << library << " in\n" << resolved.output;
        const std::string package = owningPackage(path);
        // A library that no package owns gives an empty name, which is never in the set, so it
        // fails here too.
        EXPECT_TRUE(allowed.count(package)) << library << " (" << path << ") comes with \"" << package
                                            << "\", which the package does not depend on";
        ++libraries;
    }
    // Guards against a change in objdump's output that would leave the loop with nothing to check
    // and the test passing.
    EXPECT_GE(libraries, 8);
}

// Debian's own checker finds nothing to warn about.
TEST_F(DebianPackageTest, PassesLintian) {
    // `command` is built into the shell, so it has to be run through sh.
    if (runCommand({"sh", "-c", "command -v lintian"}).exitCode != 0)
        GTEST_SKIP() << "lintian is not installed (tools/install-deps.sh installs it)";
#ifndef FERROWIN_HARDENED
    GTEST_SKIP() << "only an optimised build without sanitizers is hardened as a package must be";
#endif
    const ProcessResult r = runCommand({"lintian", "--fail-on", "error,warning", deb.string()});
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST_F(DebianPackageTest, HoldsTheGameItsDataMenuEntryIconsAndManualThatWorkUnpacked) {
    const ProcessResult list = runCommand({"dpkg-deb", "-c", deb.string()});
    ASSERT_EQ(list.exitCode, 0) << list.output;
    const std::string id = InstalledTree::kAppId;
    // The games directory macro must be a string literal, since it is joined to its neighbours at
    // compile time.
    std::vector<std::string> expected{"./usr/" FERROWIN_INSTALL_GAMESDIR "/ferrowin",
                                      "./usr/share/doc/ferrowin/copyright",
                                      "./usr/share/doc/ferrowin/changelog.gz",
                                      "./usr/share/ferrowin/levels/Level1.json",
                                      "./usr/share/ferrowin/sounds.json",
                                      "./usr/share/applications/" + id + ".desktop",
                                      "./usr/share/metainfo/" + id + ".metainfo.xml",
                                      "./usr/share/man/man6/ferrowin.6.gz"};
    for (int size : InstalledTree::iconSizes()) {
        const std::string dir = std::to_string(size) + "x" + std::to_string(size);
        expected.push_back("./usr/share/icons/hicolor/" + dir + "/apps/" + id + ".png");
    }
    // The space before and the line break after make the whole path match. Without them a longer
    // name that merely starts the same way would do.
    for (const std::string& path : expected)
        EXPECT_NE(list.output.find(" " + path + "\n"), std::string::npos) << path;
    EXPECT_EQ(list.output.find("/usr/local"), std::string::npos);

    // Unpacked into a scratch root, as dpkg would install it.
    TempDir root;
    // Extracting with -x only writes the files: nothing is installed, no package scripts run and
    // no root rights are needed.
    const ProcessResult unpack = runCommand({"dpkg-deb", "-x", deb.string(), root.path().string()});
    ASSERT_EQ(unpack.exitCode, 0) << unpack.output;
    const InstalledTree tree{root / "usr"};
    tree.expectLevelsWithoutSolutionsOrLosingLines();
    tree.expectValidDesktopFiles();
    tree.expectIcons();
    tree.expectPlaysALevelFromItsOwnData(root / "player");
}

}  // namespace
