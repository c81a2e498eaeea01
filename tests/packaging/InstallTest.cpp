/*
 * Stages a packaged install into a temporary folder, checks the resulting tree, then uninstalls it
 * and checks what is left. The install must succeed before anything else, since each later step
 * reads the tree it wrote. The checks on content sit in InstalledTree; the list of files gathered
 * after them feeds both the uninstall and the final checks.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "TempDir.hpp"
#include "app/RunProcess.hpp"
#include "packaging/InstalledTree.hpp"

namespace fs = std::filesystem;

namespace {

// `make install PREFIX=/usr DESTDIR=<folder>`, as a packager would run it, then `make uninstall`.
TEST(InstallTest, InstallsAPlayableGameWithItsMenuEntryIconsAndManualAndUninstallsIt) {
    TempDir root;
    const ProcessResult install = runCommand(
        {FERROWIN_CMAKE, "--install", FERROWIN_BUILD_DIR, "--prefix", "/usr", "--component", "ferrowin"},
        "DESTDIR=" + root.path().string());
    // Stops the test here, with the command's output, as nothing below makes sense without a tree.
    ASSERT_EQ(install.exitCode, 0) << install.output;
    const InstalledTree tree{root / "usr"};

    // Masks out the owner's execute bit; the other permission bits may be anything.
    EXPECT_EQ(fs::status(tree.binary()).permissions() & fs::perms::owner_exec, fs::perms::owner_exec);
    EXPECT_TRUE(fs::is_regular_file(tree.data() / "levels" / "Level1.json"));
    EXPECT_TRUE(fs::is_regular_file(tree.data() / "sounds.json"));
    EXPECT_TRUE(fs::is_regular_file(tree.manPage()));
    EXPECT_TRUE(fs::is_regular_file(tree.doc() / "copyright"));
    EXPECT_TRUE(fs::is_regular_file(tree.doc() / "changelog.gz"));
    tree.expectLevelsWithoutSolutionsOrLosingLines();
    tree.expectValidDesktopFiles();
    tree.expectIcons();
    tree.expectPlaysALevelFromItsOwnData(root / "player");

    // What the install wrote goes again; the folders other programs share stay. The manifest lists
    // the files as installed, without the staging folder, which the uninstall is given apart.
    std::vector<fs::path> written;
    // Only regular files are listed, so a folder that disappears later was removed by the
    // uninstall without being named.
    for (const auto& entry : fs::recursive_directory_iterator(tree.usr))
        if (entry.is_regular_file()) written.push_back(entry.path());
    EXPECT_GE(written.size(), 13u);
    const fs::path manifest = root / "manifest.txt";
    {
        // The inner block closes the stream, so the manifest is fully on disk before the uninstall
        // reads it.
        std::ofstream out(manifest);
        // Turns <root>/usr/share/x into /usr/share/x.
        for (const fs::path& file : written) out << "/" << fs::relative(file, root.path()).string() << "\n";
    }
    const ProcessResult uninstall =
        runCommand({FERROWIN_CMAKE, "-DMANIFEST=" + manifest.string(), "-DDESTDIR=" + root.path().string(),
                    "-P", std::string(FERROWIN_SOURCE_DIR) + "/cmake/Uninstall.cmake"});
    ASSERT_EQ(uninstall.exitCode, 0) << uninstall.output;
    for (const fs::path& file : written) EXPECT_FALSE(fs::exists(file)) << file;
    EXPECT_FALSE(fs::exists(tree.data())) << "the game's own folder goes with its files";
    EXPECT_TRUE(fs::is_directory(tree.usr / "share" / "applications"));
    EXPECT_FALSE(fs::exists(manifest));
}

}  // namespace
