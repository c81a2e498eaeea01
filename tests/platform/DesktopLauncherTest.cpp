/*
 * Checks which addresses DesktopLauncher accepts as links, what it records of a request, and how
 * an address reaches the opener program. The launcher's switch, program and last request are
 * shared between tests, so the fixture resets them after each one. A shell script in a temporary
 * folder takes the opener's place and writes its arguments to a file that the tests read back.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "TempDir.hpp"
#include "platform/DesktopLauncher.hpp"

namespace {
class DesktopLauncherTest : public ::testing::Test {
  protected:
    // Leaves launching off for the next test, so that no test starts a real program unless it
    // turns launching on itself.
    void TearDown() override {
        DesktopLauncher::setEnabled(false);
        DesktopLauncher::setProgram("xdg-open");
        DesktopLauncher::clearLastRequest();
    }
    // A stand-in opener that writes the arguments it was given, one a line.
    std::string recorder() {
        const std::string script = (dir / "opener").string();
        // The script writes the argument count first, so one argument u is recorded as "1\nu\n",
        // and an address split in two would start with 2.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << (dir / "args").string()
                              << "'\n";
        // A file made by ofstream has no execute permission, and the script could not be started
        // without it.
        chmod(script.c_str(), 0755);
        return script;
    }
    // If the script never ran there is no file to open and the result is an empty string, which is
    // how a test sees that nothing started.
    std::string recorded() {
        std::ifstream in(dir / "args");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TempDir dir;
};

TEST_F(DesktopLauncherTest, OnlyWebAddressesAreOpenedAsLinks) {
    for (const char* good : {"https://www.facebook.com/ferrowin.game", "http://127.0.0.1:8080/x?y=1&z=2"})
        EXPECT_TRUE(DesktopLauncher::isWebAddress(good)) << good;
    for (const char* bad : {"", "https://", "file:///etc/passwd", "--help", "javascript:alert(1)",
                            "https://a b", "https://a\nb", "ftp://x.example", " https://x.example"}) {
        EXPECT_FALSE(DesktopLauncher::isWebAddress(bad)) << bad;
        std::string error;
        EXPECT_FALSE(DesktopLauncher::openUrl(bad, &error)) << bad;
        EXPECT_NE(error.find("not an http"), std::string::npos) << error;
    }
    EXPECT_FALSE(DesktopLauncher::lastRequest()) << "a refused address is not handed on";
}

TEST_F(DesktopLauncherTest, WithLaunchingOffTheRequestIsRecordedAndNothingStarts) {
    DesktopLauncher::setProgram(recorder());
    EXPECT_TRUE(DesktopLauncher::openUrl("https://ferrowin.example/"));
    EXPECT_EQ(DesktopLauncher::lastRequest(), "https://ferrowin.example/");
    // A relative name goes in, and the recorded request must be absolute.
    EXPECT_TRUE(DesktopLauncher::openFile("shot.png"));
    EXPECT_TRUE(DesktopLauncher::lastRequest()->starts_with("/")) << "files go by their absolute path";
    EXPECT_EQ(recorded(), "") << "the opener never ran";
}

TEST_F(DesktopLauncherTest, TheOpenerGetsTheAddressAsOneArgumentUntouchedByAnyShell) {
    DesktopLauncher::setProgram(recorder());
    // The address carries characters that a shell would act on. If one parsed it, the pwned file
    // would appear or the recorded argument would differ.
    const std::string url = "https://x.example/a?b=1&c=$(touch " + (dir / "pwned").string() + ");`id`|x";
    std::string error;
    ASSERT_EQ(DesktopLauncher::runToEnd(url, &error), 0) << error;
    EXPECT_EQ(recorded(), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
}

TEST_F(DesktopLauncherTest, AnOpenerThatCannotStartIsAnError) {
    DesktopLauncher::setProgram((dir / "no-such-opener").string());
    // With launching off the request would only be recorded and openUrl would succeed, so the
    // missing program would go unnoticed.
    DesktopLauncher::setEnabled(true);
    std::string error;
    EXPECT_FALSE(DesktopLauncher::openUrl("https://x.example/", &error));
    EXPECT_NE(error.find("no-such-opener"), std::string::npos) << error;
}
}  // namespace
