/*
 * Builds the .deb with CPack from the configured build and checks what a user would get. The
 * package is made anew for each test into a temporary folder, and the tests then question it with
 * the dpkg tools. One test holds its dependencies against the list in the source tree and against
 * the packages owning the libraries the binary links. The other looks for the expected paths,
 * unpacks the package and passes the result to InstalledTree, which checks it and plays a level.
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

// Splits at the separator, trims spaces and newlines from both ends of an item and drops the empty
// ones, so "a, b,\n" split at commas gives "a" and "b".
std::vector<std::string> words(const std::string& text, char separator) {
    std::vector<std::string> out;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, separator)) {
        // A blank item is emptied here, as npos erases to the end; the next line then erases from
        // npos + 1, which is 0, and that is valid on an empty string.
        item.erase(0, item.find_first_not_of(" \n"));
        item.erase(item.find_last_not_of(" \n") + 1);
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
        // Without a '#' find gives npos, and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        // Takes the first word of the line and skips blank lines. Inside this loop the stream's
        // name hides the words() function.
        std::stringstream words(line);
        std::string name;
        if (words >> name) packages.push_back(name);
    }
    return packages;
}

// The Debian package that ships a library file. Merged /usr: a file may be known under /lib.
std::string owningPackage(const std::string& path) {
    // Tries the path as given, then its twin: "/usr/lib/x" becomes "/lib/x", and "/lib/x" becomes
    // "/usr/lib/x".
    for (std::string candidate : {path, path.rfind("/usr/", 0) == 0 ? path.substr(4) : "/usr" + path}) {
        const ProcessResult r = runCommand({"dpkg", "-S", candidate});
        // dpkg answers "package:arch: path", or several packages separated by commas, so the name
        // ends at the first of either sign.
        if (r.exitCode == 0) return r.output.substr(0, r.output.find_first_of(":,"));
    }
    // The empty name cannot be in the list of dependencies, because words() drops empty items, so
    // a library without an owner fails the test.
    return "";
}

class DebianPackageTest : public ::testing::Test {
  protected:
    // A failed ASSERT in here keeps the test body from running, so the tests can rely on deb
    // naming a real package.
    void SetUp() override {
        const ProcessResult r =
            runCommand({FERROWIN_CPACK, "--config", std::string(FERROWIN_BUILD_DIR) + "/CPackConfig.cmake",
                        "-G", "DEB", "-B", out.path().string()});
        ASSERT_EQ(r.exitCode, 0) << r.output;
        // CPack may leave its working folder beside the package, hence the choice by extension.
        for (const auto& entry : fs::directory_iterator(out.path()))
            if (entry.path().extension() == ".deb") deb = entry.path();
        ASSERT_FALSE(deb.empty()) << r.output;
    }
    // Gives the first line of the field's value, trimmed, or an empty string if the package has no
    // such field.
    std::string field(const std::string& name) {
        const ProcessResult r = runCommand({"dpkg-deb", "-f", deb.string(), name});
        EXPECT_EQ(r.exitCode, 0) << r.output;
        return words(r.output, '\n').empty() ? "" : words(r.output, '\n').front();
    }

    TempDir out;
    fs::path deb;
};

TEST_F(DebianPackageTest, DependsOnTheRuntimePackagesThatShipEveryLibraryTheGameLinks) {
#ifdef FERROWIN_SANITIZED
    GTEST_SKIP() << "a sanitizer build links the sanitizer runtimes; packages are made from a plain build";
#endif
    EXPECT_EQ(field("Package"), "ferrowin");
    EXPECT_EQ(field("Section"), "games");
    const std::vector<std::string> depends = words(field("Depends"), ',');
    // The vectors are compared whole, so the order of the list counts as well as its names.
    EXPECT_EQ(depends, runtimePackages());
    for (const std::string& package : depends) {
        EXPECT_EQ(package.find("-dev"), std::string::npos) << package << " is a build package";
        EXPECT_EQ(runCommand({"dpkg-query", "-W", package}).exitCode, 0)
            << package << " is not a known package";
    }

    // Every library the binary asks for by name comes with a package of the list.
    const std::set<std::string> allowed(depends.begin(), depends.end());
    // objdump names only the libraries the binary itself asks for, while ldd also lists those they
    // pull in. The names come from the first and the paths from the second.
    const ProcessResult needed = runCommand({"objdump", "-p", FERROWIN_BINARY});
    ASSERT_EQ(needed.exitCode, 0) << needed.output;
    const ProcessResult resolved = runCommand({"ldd", FERROWIN_BINARY});
    ASSERT_EQ(resolved.exitCode, 0) << resolved.output;
    int libraries = 0;
    for (const std::string& line : words(needed.output, '\n')) {
        // words() has already removed the indentation, so the tag stands at position 0.
        if (line.rfind("NEEDED", 0) != 0) continue;
        const std::string library = words(line, ' ').back();
        const size_t at = resolved.output.find(library + " => ");
        ASSERT_NE(at, std::string::npos) << library;
        // The 4 is the length of " => "; the path then runs up to the space before the load
        // address.
        const std::string path = words(resolved.output.substr(at + library.size() + 4), ' ').front();
        const std::string package = owningPackage(path);
        EXPECT_TRUE(allowed.count(package)) << library << " (" << path << ") comes with \"" << package
                                            << "\", which the package does not depend on";
        ++libraries;
    }
    // Keeps the test from passing on output in which the loop found hardly any libraries.
    EXPECT_GE(libraries, 8);
}

TEST_F(DebianPackageTest, HoldsTheGameItsDataMenuEntryIconsAndManualThatWorkUnpacked) {
    const ProcessResult list = runCommand({"dpkg-deb", "-c", deb.string()});
    ASSERT_EQ(list.exitCode, 0) << list.output;
    const std::string id = InstalledTree::kAppId;
    std::vector<std::string> expected{"./usr/bin/ferrowin",
                                      "./usr/share/ferrowin/levels/Level1.json",
                                      "./usr/share/ferrowin/sounds.json",
                                      "./usr/share/applications/" + id + ".desktop",
                                      "./usr/share/metainfo/" + id + ".metainfo.xml",
                                      "./usr/share/man/man6/ferrowin.6.gz"};
    for (int size : InstalledTree::iconSizes()) {
        const std::string dir = std::to_string(size) + "x" + std::to_string(size);
        expected.push_back("./usr/share/icons/hicolor/" + dir + "/apps/" + id + ".png");
    }
    // The space before and the newline after make the whole path match, so a longer path that
    // merely starts the same does not count.
    for (const std::string& path : expected)
        EXPECT_NE(list.output.find(" " + path + "\n"), std::string::npos) << path;
    EXPECT_EQ(list.output.find("/usr/local"), std::string::npos);

    // Unpacked into a scratch root, as dpkg would install it.
    TempDir root;
    // Extracting with -x writes the files alone: it runs no maintainer scripts and registers
    // nothing with the system.
    const ProcessResult unpack = runCommand({"dpkg-deb", "-x", deb.string(), root.path().string()});
    ASSERT_EQ(unpack.exitCode, 0) << unpack.output;
    const InstalledTree tree{root / "usr"};
    tree.expectValidDesktopFiles();
    tree.expectIcons();
    tree.expectPlaysALevelFromItsOwnData(root / "player");
}

}  // namespace
