#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "StoredGameTest.hpp"
#include "core/Analytics.hpp"
#include "economy/VimtideManager.hpp"
#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "platform/AnalyticsSink.hpp"
#include "platform/DesktopLauncher.hpp"
#include "platform/NotificationScheduler.hpp"
#include "platform/Settings.hpp"
#include "render/OffscreenRenderer.hpp"
#include "render/ScreenCapture.hpp"
#include "services/AdNetwork.hpp"
#include "services/NotificationToast.hpp"
#include "services/NotificationsManagerScript.hpp"
#include "services/RewardBasedVideoAd.hpp"
#include "shell/AudioManager.hpp"
#include "ui/Button.hpp"
#include "ui/RectTransform.hpp"
#include "ui/Text.hpp"
#include "ui/UiLookup.hpp"
#include "ui/UiRenderer.hpp"

// The menus in a fresh process: a real preference store in a temporary folder, a device clock
// the test owns, a fresh energy engine, settings the test may change, a notification scheduler,
// the ad network's stand-in, and a levels folder holding the files the test writes. Every scene
// of the catalog is there, as in the game. Touches go through the engine's input like a finger's,
// one frame per phase; the cues played and the analytics sent are recorded.
class MenuSceneTest : public StoredGameTest {
  protected:
    void SetUp() override {
        StoredGameTest::SetUp();
        Settings::install(&settings);
        notifications = std::make_unique<NotificationScheduler>(*store, NotificationScheduler::Desktop::Off);
        NotificationScheduler::install(notifications.get());
        NotificationToast::dismissAll();
        Analytics::sink().clear();
        AudioManager::setCueObserver([this](const std::string& cue) { cues.push_back(cue); });
        DesktopLauncher::clearLastRequest();
    }

    void TearDown() override {
        // The scene goes first, while the scheduler and the store it writes to are still there.
        engine.reset();
        NotificationScheduler::install(nullptr);
        notifications.reset();
        StoredGameTest::TearDown();
        AudioManager::setCueObserver({});
        Settings::install(nullptr);
    }

    // Level files Level1.json .. LevelN.json (level selection reads only their names).
    void addLevels(int count) {
        for (int n = 1; n <= count; ++n) addLevelFile("Level" + std::to_string(n) + ".json");
    }
    void addLevelFile(const std::string& name) { std::ofstream(levels() / name) << "{}\n"; }

    // Loads a scene at once and runs its first frame.
    void open(const std::string& name) {
        ASSERT_TRUE(engine->loadSceneNow(name)) << name;
        frame();
        // The daily-reward calendar opens by itself over the menu at its first start in a run;
        // the menu's own tests close it, as a player would.
        if (GameObject* daily = name == "MainMenu" ? engine->scene().find(kDailyRewardClose) : nullptr) {
            daily->getComponent<Button>()->press();
            frame();
            cues.clear();  // what the test hears starts after that
        }
    }
    static constexpr const char* kDailyRewardClose = "DailyRewardsWindow/Container/CloseBtn";
    void frame() { engine->runFrame(Time::fixedDeltaTime); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }
    // The scene each of the next frames ran in.
    std::vector<std::string> scenesOver(int n) {
        std::vector<std::string> seen;
        for (int i = 0; i < n; ++i) {
            frame();
            seen.push_back(engine->scene().name());
        }
        return seen;
    }
    // A finger down and up on the middle of the named UI object.
    void tap(const std::string& path) {
        std::optional<Vec2> at = UiLookup::screenPointOf(engine->scene(), path);
        ASSERT_TRUE(at) << "no active UI object " << path;
        engine->input().pointerDown(*at);
        frame();
        engine->input().pointerUp(*at);
        frame();
    }
    // A finger pressed at `from`, moved to `to` in `steps` frames, lifted there.
    void drag(Vec2 from, Vec2 to, int steps = 10) {
        engine->input().pointerDown(from);
        frame();
        for (int i = 1; i <= steps; ++i) {
            engine->input().pointerMove(from + (to - from) * (static_cast<float>(i) / steps));
            frame();
        }
        engine->input().pointerUp(to);
        frame();
    }
    std::string sceneName() { return engine->scene().name(); }
    Scene& scene() { return engine->scene(); }
    GameObject* shown(const std::string& path) { return engine->scene().find(path); }
    std::string textOf(const std::string& path) {
        GameObject* o = engine->scene().find(path);
        Text* t = o ? o->getComponentInChildren<Text>() : nullptr;
        return t ? t->text : "<no text at " + path + ">";
    }
    Button* buttonAt(const std::string& path) {
        GameObject* o = engine->scene().find(path);
        return o ? o->getComponent<Button>() : nullptr;
    }
    int cueCount(const std::string& cue) const {
        return static_cast<int>(std::count(cues.begin(), cues.end(), cue));
    }
    int eventCount(const std::string& name) const {
        int n = 0;
        for (const auto& e : Analytics::sink().events()) n += e.name == name;
        return n;
    }

    int energy() { return VimtideManager::GetAmount(TimeValue::energy); }
    void setEnergy(int amount) {
        const int now = energy();
        if (amount > now) VimtideManager::Add(TimeValue::energy, amount - now);
        if (amount < now) VimtideManager::Use(TimeValue::energy, now - amount);
        ASSERT_EQ(energy(), amount);
    }

    // Draws the next frame off-screen the way the game draws it (world, then UI). With
    // FERROWIN_MENU_PNG_DIR set, the picture is kept there as `pngName` for review.
    SurfacePtr render(const std::string& pngName) {
        OffscreenRenderer target;
        UiRenderer::attach(target.sceneRenderer());
        engine->setRenderer(&target);
        frame();
        engine->setRenderer(nullptr);
        SurfacePtr shot = target.captureRGB();
        if (const char* folder = std::getenv("FERROWIN_MENU_PNG_DIR"); shot && folder) {
            std::string error;
            EXPECT_TRUE(ScreenCapture::savePNG(shot.get(), std::string(folder) + "/" + pngName, &error))
                << error;
        }
        return shot;
    }

    struct Pixel {
        int r, g, b;
        int saturation() const { return std::max({r, g, b}) - std::min({r, g, b}); }
    };
    // The colour on the face of a UI object, clear of its label: a tenth in from its left edge.
    Pixel faceColour(SDL_Surface* rgb24, const std::string& path) {
        GameObject* o = engine->scene().find(path);
        if (!o) {
            ADD_FAILURE() << "no " << path;
            return {};
        }
        RectF r = o->getComponent<RectTransform>()->screenRect();
        const int x = static_cast<int>(r.x + r.w * 0.1f), y = static_cast<int>(r.center().y);
        const auto* p = static_cast<const uint8_t*>(rgb24->pixels) + y * rgb24->pitch + x * 3;
        return {p[0], p[1], p[2]};
    }

    Settings settings;
    std::unique_ptr<NotificationScheduler> notifications;
    std::vector<std::string> cues;
};
