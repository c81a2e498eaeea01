/*
 * Checks that the time script turns the Date header of an HTTP answer into seconds since 1970, for
 * its label or for a caller's callback. The address goes into the settings before the scene is
 * loaded, and the answer comes in while frames run. Local routes supply good, malformed and
 * missing dates.
 */
#include <httplib.h>

#include "CapturedLog.hpp"
#include "OnlineTest.hpp"
#include "engine/Scene.hpp"
#include "services/OnlineTimeScript.hpp"
#include "ui/Text.hpp"

namespace {
class OnlineTimeTest : public OnlineTest {
  protected:
    // A scene with the time script and its label, asking `uri`; returns the label after the
    // answer had its frame.
    std::string labelAfterAsking(const std::string& uri) {
        setting("timeServerUrl", uri);
        engine.scenes().add("Time", [](Scene& scene) {
            // The text "previous" is a marker: finding it afterwards proves that a failed request
            // wrote nothing.
            Text& label = scene.createObject("NetTime").addComponent<Text>();
            label.text = "previous";
            scene.createObject("OnlineTime").addComponent<OnlineTimeScript>().label = &label;
        });
        engine.loadSceneNow("Time");
        runFrames(2);
        return engine.scene().find("NetTime")->getComponent<Text>()->text;
    }
};
}  // namespace

TEST_F(OnlineTimeTest, TheLabelShowsTheSecondsOfTheServersDateHeader) {
    DevRoutes::addDate(server, "Thu, 01 Jan 1970 00:00:10 GMT");
    EXPECT_EQ(labelAfterAsking(server.url("/date")), "10");
}

TEST_F(OnlineTimeTest, TheServersOwnClockGivesTheTimeOfTheAnswer) {
    DevRoutes::addDate(server, "");  // the real time now, from the server's clock
    const long long before = std::time(nullptr);
    const long long shown = std::stoll(labelAfterAsking(server.url("/date")));
    // The shown second must lie between one reading taken before the request and one taken after
    // the answer, so the test holds even if the second turns over meanwhile.
    EXPECT_GE(shown, before);
    EXPECT_LE(shown, std::time(nullptr));
}

TEST_F(OnlineTimeTest, AMalformedOrMissingDateOrAFailedRequestLeavesTheLabelAndLogsWhy) {
    CapturedLog log;
    EXPECT_EQ(labelAfterAsking(server.url("/hostile/bad-date")), "previous");
    EXPECT_NE(log.text().find("\"Someday, 99 Foo 20x5 25:61:61 PST\" is not an HTTP date"), std::string::npos)
        << log.text();
    EXPECT_EQ(labelAfterAsking(server.url("/hostile/no-date")), "previous");
    EXPECT_NE(log.text().find("no \"date\" header"), std::string::npos) << log.text();
    EXPECT_EQ(labelAfterAsking(closedPortUrl()), "previous");
}

TEST_F(OnlineTimeTest, GetNetTimeHandsTheSecondsToItsCaller) {
    DevRoutes::addDate(server, "Tue, 15 Nov 1994 08:12:31 GMT");
    setting("timeServerUrl", server.url("/date"));
    // This script has no label, so its result can be seen only through the callback.
    engine.scenes().add(
        "Bare", [](Scene& scene) { scene.createObject("OnlineTime").addComponent<OnlineTimeScript>(); });
    engine.loadSceneNow("Bare");
    // Starts empty, so the comparison below fails if the callback never runs.
    std::optional<double> seconds;
    engine.scene().findObjectOfType<OnlineTimeScript>()->GetNetTime(
        [&](std::optional<double> s) { seconds = s; });
    runFrames(1);
    // 9084 days of 86'400 s give 784'857'600, and 08:12:31 adds 29'551.
    EXPECT_EQ(seconds, 784887151.0);
}
