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
#include "economy/VimtideManager.hpp"
#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "engine/render/OffscreenRenderer.hpp"
#include "engine/render/ScreenCapture.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiLookup.hpp"
#include "engine/ui/UiRenderer.hpp"
#include "platform/DeviceClock.hpp"
#include "platform/PlayerPrefs.hpp"
#include "platform/PreferenceStore.hpp"
#include "scenes/LevelSelectionScene.hpp"
#include "scenes/MainMenuScene.hpp"
#include "scenes/SceneCatalog.hpp"
#include "shell/Loader.hpp"

// The menus in a fresh process: a real preference store in a temporary folder, a device clock
// the test owns, a fresh energy engine, and a levels folder holding the files the test names.
// Touches go through the engine's input like a finger's, one frame per phase.
class MenuSceneTest : public StoredGameTest {
  protected:
    void SetUp() override {
        StoredGameTest::SetUp();
        for (int n : {1, 2, 3}) addLevelFile("Level" + std::to_string(n) + ".json");
        engine->scenes().add("MainMenu", MainMenuScene::build);
        engine->scenes().add("LevelSelection", [folder = levels().string()](Scene& scene) {
            LevelSelectionScene::build(scene, folder);
        });
        for (int n : {1, 2, 3}) engine->scenes().add("Level" + std::to_string(n), [](Scene&) {});
    }

    void addLevelFile(const std::string& name) { std::ofstream(levels() / name) << "{}\n"; }

    // Loads a scene at once and runs its first frame.
    void open(const std::string& name) {
        ASSERT_TRUE(engine->loadSceneNow(name)) << name;
        frame();
    }
    void frame() { engine->runFrame(Time::fixedDeltaTime); }
    // The scene each of the next frames ran in.
    std::vector<std::string> scenesOver(int frames) {
        std::vector<std::string> seen;
        for (int i = 0; i < frames; ++i) {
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
    std::string sceneName() { return engine->scene().name(); }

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
    int energy() { return VimtideManager::GetAmount(TimeValue::energy); }
};
