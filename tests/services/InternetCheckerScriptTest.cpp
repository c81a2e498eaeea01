#include "CapturedLog.hpp"
#include "OnlineTest.hpp"
#include "engine/Scene.hpp"
#include "services/InternetCheckerScript.hpp"
#include "tools/devserver/ResetServer.hpp"

namespace {
class InternetCheckerTest : public OnlineTest {
  protected:
    // A scene holding only the checker, tagged as the promo screen finds it, probing `uri`.
    InternetCheckerScript& checkerFor(const std::string& uri) {
        setting("connectivityUrl", uri);
        engine.scenes().add("Check", [](Scene& scene) {
            GameObject& object = scene.createObject("InternetChecker");
            object.setTag("internetCheck");
            object.addComponent<InternetCheckerScript>();
        });
        engine.loadSceneNow("Check");
        return *engine.scene().findWithTag("internetCheck")->getComponent<InternetCheckerScript>();
    }
};
}  // namespace

TEST_F(InternetCheckerTest, AnyAnswerWithABodyIsOnlineAndEveryFailureIsOfflineAndListenersHearBoth) {
    ResetServer resetting;
    const struct {
        std::string uri;
        bool online;
    } cases[] = {
        {server.url("/"), true},
        {server.url("/hostile/huge-chunked"), true},  // a long answer is an answer: its start is read
        {server.url("/hostile/huge"), true},
        {server.url("/hostile/error"), true},  // a server error page is still an answer
        {server.url("/hostile/html"), true},
        {server.url("/hostile/empty"), false},
        {server.url("/hostile/never"), false},
        {server.url("/hostile/trickle"), false},
        {resetting.url("/"), false},
        {closedPortUrl(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uri);
        // Servers that hold their answer back get a short time-out; the others all the time they need.
        setting("httpTimeoutMs",
                c.uri.find("never") != std::string::npos || c.uri.find("trickle") != std::string::npos
                    ? "300"
                    : "3000");
        InternetCheckerScript& checker = checkerFor(c.uri);
        int heard = 0;
        checker.addListener([&] { ++heard; });
        checker.internetStatus = !c.online;
        runFrames(3);  // start-up check: sent in the first frame, answered at its end, read in the next
        EXPECT_EQ(heard, 1);
        EXPECT_EQ(checker.internetStatus, c.online);
        EXPECT_EQ(checker.GetResult(), c.online);
    }
}

TEST_F(InternetCheckerTest, ThePromoScreensCallingOrderWorksTwiceInARow) {
    InternetCheckerScript& checker = checkerFor(server.url("/"));
    runFrames(3);  // the start-up check is over
    std::vector<bool> seen;
    auto continuation = [&] {
        checker.RemoveListener();
        seen.push_back(checker.internetStatus);
    };
    for (int round = 0; round < 2; ++round) {
        checker.addListener(continuation);
        checker.StartInternetCheck();
        runFrames(2);
    }
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));
    EXPECT_EQ(checker.finishedInternetCheck.listenerCount(), 0u);

    // Removed listeners hear no later check; the network going away shows in the next one.
    checker.uri = closedPortUrl();
    checker.StartInternetCheck();
    runFrames(2);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_FALSE(checker.internetStatus);
}

TEST_F(InternetCheckerTest, ChecksRunningAtOnceEachNotifyAndTheLastToFinishSetsTheStatus) {
    InternetCheckerScript& checker = checkerFor(server.url("/"));
    int heard = 0;
    checker.addListener([&] { ++heard; });
    checker.StartInternetCheck();  // alongside the start-up check, which is sent in the first frame
    runFrames(3);
    EXPECT_EQ(heard, 2);
    EXPECT_TRUE(checker.internetStatus);
}

TEST_F(InternetCheckerTest, TheLogNamesThePageAndShowsTheAnswerOrTheError) {
    CapturedLog log;
    InternetCheckerScript& checker = checkerFor(server.url("/version.txt"));
    runFrames(2);
    EXPECT_NE(log.text().find(std::string("version.txt:\nReceived: ") + kVersionDocument), std::string::npos)
        << log.text();
    checker.uri = closedPortUrl() + "home";
    checker.StartInternetCheck();
    runFrames(2);
    EXPECT_NE(log.text().find("home: Error: Failed to connect"), std::string::npos) << log.text();
}

TEST_F(InternetCheckerTest, WhatTheNetworkSaidIsToldApartFromARequestThatWasNeverSent) {
    std::vector<bool> told;
    auto probe = [&](const std::string& uri) {
        InternetCheckerScript& checker = checkerFor(uri);
        checker.networkChecked.addListener([&told](bool online) { told.push_back(online); });
        checker.StartInternetCheck();
        checker.RemoveListener();  // the promo screen's continuation does this; it must not matter
        runFrames(3);
    };
    probe(server.url("/"));
    probe(closedPortUrl());
    EXPECT_EQ(told, (std::vector<bool>{true, true, false, false}));  // two checks each

    told.clear();
    http.setRefusal([](const HttpRequest::Options&) { return std::string("kept back"); });
    probe(server.url("/"));
    http.setRefusal(loopbackOnly);
    EXPECT_TRUE(told.empty());
    EXPECT_FALSE(engine.scene().findObjectOfType<InternetCheckerScript>()->internetStatus);
}
