#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "StoredGameTest.hpp"
#include "core/Analytics.hpp"
#include "economy/VimtideBehaviour.hpp"
#include "economy/VimtideManager.hpp"
#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "engine/Time.hpp"
#include "level/LevelManagerScript.hpp"
#include "platform/AnalyticsSink.hpp"
#include "platform/DeviceClock.hpp"
#include "platform/PlayerPrefs.hpp"
#include "platform/PreferenceStore.hpp"
#include "scenes/LevelEndGameScene.hpp"
#include "scenes/LevelSceneBuilder.hpp"
#include "scenes/SceneCatalog.hpp"
#include "shell/GameTables.hpp"
#include "shell/Loader.hpp"
#include "shell/SoundCue.hpp"
#include "ui/UiLookup.hpp"

// A level scene built from a level file in a temporary levels folder, on a real preference store
// and energy engine in a temporary folder, driven by fixed 1/60 s frames. The cues the level flow
// plays and the analytics events it sends are recorded.
class LevelTest : public StoredGameTest {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        Analytics::sink().clear();
        SoundCue::setObserver([this](const std::string& cue) { cues.push_back(cue); });
        StoredGameTest::SetUp();
    }

    void TearDown() override {
        StoredGameTest::TearDown();
        SoundCue::setObserver({});
    }

    // Writes LevelN.json with the given type, thresholds (three <= two <= one) and objects.
    void writeLevel(int n, const std::string& type, float one = 30, float two = 20, float three = 10,
                    nlohmann::json objects = nlohmann::json::array()) {
        nlohmann::json level = {{"levelType", type},
                                {"oneStarTime", one},
                                {"twoStarsTime", two},
                                {"threeStarsTime", three},
                                {"objects", objects}};
        std::ofstream(levels() / ("Level" + std::to_string(n) + ".json")) << level.dump(2);
    }
    static nlohmann::json fruitAt(float x, float y) { return {{"prefab", "TapFruit"}, {"position", {x, y}}}; }

    // Opens the level scene (the energy engine's object comes along, as it does in the game) and
    // runs its first frame.
    // A fresh engine with the game's tables and scenes and the shipped levels (one engine at a
    // time: the fixture's own goes first).
    void useShippedLevels() {
        engine.reset();
        engine = std::make_unique<Engine>();
        GameTables::install(*engine);
        SceneCatalog::registerAll(engine->scenes(), "");
        LevelSceneBuilder::registerLevels(engine->scenes(), LevelSceneBuilder::defaultLevelsDir());
    }
    void open(int n) {
        ASSERT_TRUE(engine->loadSceneNow("Level" + std::to_string(n))) << "no scene Level" << n;
        if (!VimtideBehaviour::Instance()) VimtideBehaviour::addTo(engine->scene());
        frames(1);
    }
    void setEnergy(int amount) {
        int now = VimtideManager::GetAmount(TimeValue::energy);
        if (amount > now) VimtideManager::Add(TimeValue::energy, amount - now);
        if (amount < now) VimtideManager::Use(TimeValue::energy, now - amount);
        ASSERT_EQ(VimtideManager::GetAmount(TimeValue::energy), amount);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->runFrame(kFrame);
    }
    // Runs frames until `done` holds (at most `limit` frames); false when it never did.
    template <class Pred>
    bool runUntil(Pred done, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }
    bool tap(const std::string& path) { return UiLookup::tap(engine->scene(), path); }
    // Closes the notice and runs until the world moves.
    void startPlaying() {
        ASSERT_TRUE(tap("LevelNotice/CloseBtn"));
        frames(2);
        ASSERT_EQ(manager().currentGameState, LevelManagerScript::GameState::Playing);
    }

    Scene& scene() { return engine->scene(); }
    LevelManagerScript& manager() {
        auto* m = scene().findObjectOfType<LevelManagerScript>();
        if (!m) throw std::runtime_error("no level manager in " + scene().name());
        return *m;
    }
    GameObject* shown(const std::string& path) { return scene().find(path); }

    int cueCount(const std::string& cue) const {
        return static_cast<int>(std::count(cues.begin(), cues.end(), cue));
    }
    std::vector<AnalyticsEvent> events(const std::string& name) const {
        std::vector<AnalyticsEvent> out;
        for (const auto& e : Analytics::sink().events())
            if (e.name == name) out.push_back(e);
        return out;
    }

    std::vector<std::string> cues;
};
