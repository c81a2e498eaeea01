/*
 * Loads the menu's online parts in a small scene of their own and checks what they leave behind:
 * the ad network's availability after the connectivity check, and the server's time in a label.
 * The fixture sets the time address and registers the scene; each test then sets its own addresses
 * or refusal before openMenu builds the parts that use them.
 */
#include "OnlineTest.hpp"
#include "engine/Scene.hpp"
#include "scenes/MenuOnlineParts.hpp"
#include "services/AdNetwork.hpp"
#include "services/InternetCheckerScript.hpp"
#include "shell/VersionChecker.hpp"
#include "ui/Text.hpp"
#include "ui/UiFactory.hpp"

namespace {
// The menu's online parts on their own, against the developers' server.
class MenuOnlinePartsTest : public OnlineTest {
  protected:
    void SetUp() override {
        OnlineTest::SetUp();
        // Ten seconds past the Unix epoch, so the seconds label has to read "10".
        DevRoutes::addDate(server, "Thu, 01 Jan 1970 00:00:10 GMT");
        setting("timeServerUrl", server.url("/date"));
        engine.scenes().add("Menu", [](Scene& scene) {
            GameObject& card = UiFactory::element(scene, "Card", UiFactory::canvas(scene, "Canvas"), {});
            MenuOnlineParts::addTo(scene, MenuOnlineParts::networkTimeLine(scene, card));
        });
    }
    void TearDown() override { OnlineTest::TearDown(); }
    void openMenu() {
        engine.loadSceneNow("Menu");
        runFrames(3);
    }
};

TEST_F(MenuOnlinePartsTest, TheConnectivityCheckTellsTheAdNetworkAndTheTimeReachesItsLabel) {
    // Only the connectivity address is dead; the time server still answers, so the label fills in
    // although the ad network goes offline.
    setting("connectivityUrl", closedPortUrl());
    openMenu();
    EXPECT_NE(engine.scene().findWithTag("internetCheck"), nullptr);
    EXPECT_NE(engine.scene().findObjectOfType<VersionChecker>(), nullptr);
    EXPECT_EQ(engine.scene().find("Card/NetworkTime/Seconds")->getComponent<Text>()->text, "10");
    EXPECT_EQ(AdNetwork::availability(), AdNetwork::Availability::Offline);

    setting("connectivityUrl", server.url("/"));
    openMenu();
    EXPECT_EQ(AdNetwork::availability(), AdNetwork::Availability::Online);
    // What was found holds after the menu is gone.
    engine.scenes().add("Elsewhere", [](Scene&) {});
    engine.loadSceneNow("Elsewhere");
    // Changed with no menu loaded, so the setting must be read when availability is asked for.
    setting("adNetwork", "noFill");
    EXPECT_EQ(AdNetwork::availability(), AdNetwork::Availability::NoFill) << "online: the setting decides";
}

TEST_F(MenuOnlinePartsTest, ACheckThatWasNeverSentLeavesTheAdNetworkToItsSetting) {
    setting("adNetwork", "online");
    http.setRefusal([](const HttpRequest::Options&) { return std::string("kept back"); });
    openMenu();
    http.setRefusal(loopbackOnly);
    // False here means no result, which must not count as offline.
    EXPECT_FALSE(engine.scene().findObjectOfType<InternetCheckerScript>()->internetStatus);
    EXPECT_EQ(AdNetwork::availability(), AdNetwork::Availability::Online);
}
}  // namespace
