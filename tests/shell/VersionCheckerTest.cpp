#include <httplib.h>

#include <atomic>

#include "CapturedLog.hpp"
#include "OnlineTest.hpp"
#include "engine/Scene.hpp"
#include "platform/DesktopLauncher.hpp"
#include "shell/MainMenuScript.hpp"
#include "shell/VersionChecker.hpp"

namespace {
// A menu scene cut down to what the version check needs: the main menu (which owns the update
// window's flag), the update window (tagged "Update", shown when the scene starts, as the menu's
// windows are) and the checker.
class VersionCheckerTest : public OnlineTest {
  protected:
    void SetUp() override {
        OnlineTest::SetUp();
        engine.scenes().add("Menu", [](Scene& scene) {
            GameObject& menu = scene.createObject("MainMenuManager");
            menu.setTag(MainMenuScript::kTag);
            menu.addComponent<MainMenuScript>();
            scene.createObject("UpdateWindow").setTag("Update");
            scene.createObject("VersionChecker").addComponent<VersionChecker>();
        });
    }

    // Serves `document` as the version document and opens the menu; true when the update window
    // is up once the answer has had its frame.
    bool updateWindowShownFor(const std::string& document, const std::string& type = "text/plain") {
        // A page of its own each time: the server answers from the first route that matches.
        const std::string path = "/latest-" + std::to_string(++documents_) + ".txt";
        server.http().Get(path, [document, type](const httplib::Request&, httplib::Response& response) {
            response.set_content(document, type);
        });
        return updateWindowShownAt(server.url(path));
    }
    // True when the menu's flag asks for the update window and the menu shows it.
    bool updateWindowShownAt(const std::string& url) {
        setting("versionUrl", url);
        engine.loadSceneNow("Menu");
        runFrames(4);
        EXPECT_EQ(menu().updateWindowStatus, window().activeSelf());
        return menu().updateWindowStatus;
    }
    GameObject& window() { return menu().updateWindow.get() ? *menu().updateWindow : missing(); }
    MainMenuScript& menu() { return *engine.scene().findObjectOfType<MainMenuScript>(); }
    VersionChecker& checker() { return *engine.scene().findObjectOfType<VersionChecker>(); }
    static GameObject& missing() { throw std::runtime_error("the menu did not find the update window"); }

  private:
    int documents_ = 0;
};
}  // namespace

TEST_F(VersionCheckerTest, TheWindowShowsExactlyWhenTheDocumentDiffersFromTheInstalledVersion) {
    const std::string installed = FERROWIN_VERSION;
    const struct {
        std::string document;
        bool shown;
    } cases[] = {
        {installed, false},
        {"99.0.0", true},
        {"0.0.1", true},  // older: only equality counts
        {"", true},
        {installed + "\n", true},  // a trailing line break makes the strings differ
        {" " + installed, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("document \"" + c.document + "\"");
        CapturedLog log;
        EXPECT_EQ(updateWindowShownFor(c.document), c.shown);
        EXPECT_EQ(checker().latsetVersion, c.document);
        EXPECT_EQ(checker().CurVersion, installed);
        EXPECT_NE(log.text().find("VERSION " + installed + " " + c.document + "\n"), std::string::npos)
            << log.text();
    }
}

TEST_F(VersionCheckerTest, AFailedCheckOnlyLogsErrorAndTheMenuGoesOnWithoutTheWindow) {
    setting("httpTimeoutMs", "300");
    const std::string urls[] = {closedPortUrl(), server.url("/hostile/error"), server.url("/hostile/never"),
                                server.url("/no-such-document.txt")};
    for (const auto& url : urls) {
        SCOPED_TRACE(url);
        CapturedLog log;
        EXPECT_FALSE(updateWindowShownAt(url));
        EXPECT_EQ(log.text(), "ERROR\n");
        EXPECT_TRUE(checker().latsetVersion.empty());
    }
}

// Text hosts serve a plain file as whatever text type they like; anything that is not text is no
// version document.
TEST_F(VersionCheckerTest, AnyTextAnswerIsTheDocument) {
    const struct {
        std::string type;
        bool read;
    } cases[] = {{"text/plain; charset=utf-8", true},
                 {"text/html", true},
                 {"TEXT/Plain", true},
                 {"application/octet-stream", false},
                 {"image/png", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        CapturedLog log;
        EXPECT_EQ(updateWindowShownFor("99.0.0", c.type), c.read);
        EXPECT_EQ(log.text().find("ERROR") == std::string::npos, c.read) << log.text();
    }
}

TEST_F(VersionCheckerTest, WithNoVersionAddressNothingIsAskedAndNothingLogged) {
    CapturedLog log;
    EXPECT_FALSE(updateWindowShownAt(""));
    EXPECT_EQ(log.text(), "");
    EXPECT_EQ(http.pendingCount(), 0u);
}

TEST_F(VersionCheckerTest, TheWindowsButtonsShowAndHideItAndOpenTheStorePage) {
    setting("storePageUrl", "https://store.example/ferrowin");
    ASSERT_TRUE(updateWindowShownFor("99.0.0"));
    EXPECT_EQ(checker().mainMenuManager.get(), &menu());
    checker().closeVersionWindow();
    EXPECT_FALSE(menu().updateWindowStatus);
    runFrames(1);
    EXPECT_FALSE(window().activeSelf());
    checker().openVersionWindow();
    runFrames(1);
    EXPECT_TRUE(window().activeSelf());
    checker().closeVersionWindow();
    checker().versionWindowStart();
    EXPECT_TRUE(menu().updateWindowStatus);

    DesktopLauncher::clearLastRequest();
    checker().OpenURL();
    EXPECT_EQ(DesktopLauncher::lastRequest(), "https://store.example/ferrowin");
}

TEST_F(VersionCheckerTest, EachVisitOfTheMenuChecksAgain) {
    std::atomic<int> asked{0};
    server.http().Get("/counted.txt", [&asked](const httplib::Request&, httplib::Response& response) {
        ++asked;
        response.set_content(FERROWIN_VERSION, "text/plain");
    });
    EXPECT_FALSE(updateWindowShownAt(server.url("/counted.txt")));
    EXPECT_FALSE(updateWindowShownAt(server.url("/counted.txt")));
    EXPECT_EQ(asked, 2);
}
