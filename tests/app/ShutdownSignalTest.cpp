#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <nlohmann/json.hpp>
#include <string>

#include "TempDir.hpp"
#include "app/RunProcess.hpp"
#include "platform/EncryptedPrefs.hpp"
#include "platform/PlayerPrefs.hpp"
#include "platform/PreferenceStore.hpp"
#include "platform/Settings.hpp"

namespace fs = std::filesystem;

namespace {
std::string storedEnergy(const fs::path& store) {
    PreferenceStore prefs(store);
    PlayerPrefs::install(&prefs);
    Settings defaults;
    EncryptedPrefs::Init(defaults.encryptionPassword(), defaults.encryptionSalt());
    std::string amount = EncryptedPrefs::GetString("Amount_energy");
    if (!EncryptedPrefs::HasKey("LastClosedTime")) amount += " (no close moment: not a normal shutdown)";
    PlayerPrefs::install(nullptr);
    return amount;
}

// A headless session from the main menu into Level1 (which spends one of the 30 units the first
// start gives), stopped by a signal while it plays: the run ends at a frame boundary, writes its
// report and stores the energy like any normal shutdown.
TEST(ShutdownSignalTest, EachSignalShutsAHeadlessRunDownNormally) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        TempDir dir;
        const std::string script = std::string(FERROWIN_TEST_DATA_DIR) + "/replays/MenuToLastLevelWin.json";
        const pid_t game = startGame({"--headless", "--input", script, "--frames", "100000000", "--data-dir",
                                      dir.path().string(), "--report", (dir / "report.json").string()},
                                     dir / "output.txt");
        ASSERT_TRUE(waitForText(dir.path(), "analytics.jsonl", "LevelStart")) << readFile(dir / "output.txt");
        kill(game, signal);
        int status = 0;
        ASSERT_EQ(waitpid(game, &status, 0), game);
        ASSERT_TRUE(WIFEXITED(status)) << "killed by the signal instead of shutting down";
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
        EXPECT_NE(readFile(dir / "output.txt").find("stopped by"), std::string::npos);

        nlohmann::json report = nlohmann::json::parse(readFile(dir / "report.json"), nullptr, false);
        ASSERT_FALSE(report.is_discarded()) << "the report is written at the normal end";
        EXPECT_EQ(report["energy"]["amount"], 29);
        EXPECT_EQ(storedEnergy(dir / "prefs.db"), "29");
    }
}
}  // namespace
