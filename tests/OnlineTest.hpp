#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.hpp"
#include "engine/Time.hpp"
#include "platform/HttpService.hpp"
#include "platform/Settings.hpp"
#include "tools/devserver/DevRoutes.hpp"
#include "tools/devserver/LoopbackServer.hpp"

// Tests reach servers of their own on loopback and nothing else (the built-in addresses name
// public sites): the refusal every online test's HTTP service carries.
inline std::string loopbackOnly(const HttpRequest::Options& options) {
    const std::string& url = options.url;
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos) return {};  // not an address: the transfer refuses it itself
    const std::string rest = url.substr(scheme + 3);
    const std::string host = rest.starts_with("[") ? rest.substr(0, rest.find(']') + 1)
                                                   : rest.substr(0, rest.find_first_of(":/?#"));
    if (host == "127.0.0.1" || host == "[::1]" || host == "localhost") return {};
    return "not sent: a test reaches only loopback servers";
}

// An engine with a real HTTP service that answers in the frame after each request, as in a
// headless run; settings the test may change (short time-outs by default, so that a server that
// never answers costs a fraction of a second); and a loopback server with the developers' pages,
// misbehaving ones included. Add routes to `server` before sending requests to them.
class OnlineTest : public ::testing::Test {
  protected:
    static constexpr const char* kVersionDocument = "0.2.0";

    void SetUp() override {
        setting("httpConnectTimeoutMs", "2000");
        setting("httpTimeoutMs", "3000");
        Settings::install(&settings);
        HttpService::install(&http);
        http.attach(engine);
        http.setRefusal(loopbackOnly);
        DevRoutes::addHomePage(server);
        DevRoutes::addVersionDocument(server, kVersionDocument);
        DevRoutes::addHostile(server);
    }
    void TearDown() override {
        HttpService::install(nullptr);
        Settings::install(nullptr);
    }

    void setting(const std::string& key, const std::string& value) {
        ASSERT_TRUE(settings.set(key, value)) << key << " = " << value;
    }
    void runFrames(int count) {
        for (int i = 0; i < count; ++i) engine.runFrame(Time::fixedDeltaTime);
    }
    // An address where nothing listens: a port that was just given up.
    static std::string closedPortUrl() {
        int port = 0;
        {
            LoopbackServer gone;
            port = gone.port();
        }
        return "http://127.0.0.1:" + std::to_string(port) + "/";
    }

    Settings settings;
    LoopbackServer server;
    HttpService http{HttpService::Delivery::NextFrame};
    Engine engine;
};
