#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TempDir.hpp"
#include "economy/TimeBasedValue.hpp"
#include "economy/VimtideBehaviour.hpp"
#include "economy/VimtideConfig.hpp"
#include "economy/VimtideManager.hpp"
#include "economy/VimtideValueBehaviour.hpp"
#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "platform/DeviceClock.hpp"
#include "platform/EncryptedPrefs.hpp"
#include "platform/PlayerPrefs.hpp"
#include "platform/PreferenceStore.hpp"

// An energy engine on a real preference store in a temporary folder, with a device clock the
// test sets, driven by fixed 1/60 s frames. Each start is a fresh process over the same store.
class VimtideTest : public ::testing::Test {
  protected:
    static constexpr int64_t T0 = 1'700'000'000;
    static constexpr TimeValue kEnergy = TimeValue::energy;

    void SetUp() override {
        DeviceClock::install(clock);
        openStore();
    }

    void TearDown() override {
        stopEngine();
        closeStore();
        DeviceClock::install(nullptr);
    }

    void openStore() {
        store = std::make_unique<PreferenceStore>(dir / PreferenceStore::kFileName);
        PlayerPrefs::install(store.get());
    }
    void closeStore() {
        PlayerPrefs::install(nullptr);
        store.reset();
    }

    // A new process: a new engine (the class state of the last run ended with its engine), the
    // engine object in its scene.
    void startEngine() {
        engine.reset();
        engine = std::make_unique<Engine>();
        subscribe();
        VimtideBehaviour::addTo(engine->scene());
    }
    // The engine shuts down as the app does (the engine object stores like a shutdown).
    void stopEngine() { engine.reset(); }
    void restart() {
        stopEngine();
        closeStore();
        openStore();
        startEngine();
    }

    void frame() { engine->runFrame(1.0f / 60.0f); }
    // Runs frames until the engine clock reads `t` (and keeps the device clock in step).
    void runUntilClock(int64_t t) {
        for (int guard = 0; VimtideBehaviour::CurrentTimeSec < t; ++guard) {
            ASSERT_LT(guard, 100'000'000) << "the engine clock stopped";
            frame();
        }
        clock->set(VimtideBehaviour::CurrentTimeSec);
    }
    void pauseAt(int64_t t) {
        clock->set(t);
        engine->sendApplicationPause(true);
    }
    void resumeAt(int64_t t) {
        clock->set(t);
        engine->sendApplicationPause(false);
    }

    // Entries as the engine stores them, before it starts.
    void seed(const std::string& key, const std::string& value) {
        ASSERT_TRUE(EncryptedPrefs::Init(VimtideConfig::Password(), VimtideConfig::PasswordSalt()));
        EncryptedPrefs::SetString(key, value);
    }
    std::string stored(const std::string& key) {
        EncryptedPrefs::Init(VimtideConfig::Password(), VimtideConfig::PasswordSalt());
        return EncryptedPrefs::GetString(key, "<missing>");
    }

    TimeBasedValue& value() { return *VimtideConfig::Find(kEnergy); }
    VimtideValueBehaviour& valueBehaviour() {
        VimtideBehaviour* behaviour = VimtideBehaviour::Instance();
        EXPECT_NE(behaviour, nullptr);
        return *behaviour->valueBehaviour(kEnergy);
    }
    std::optional<State> state() { return valueBehaviour().currentState(); }
    int amount() { return VimtideManager::GetAmount(kEnergy); }

    TempDir dir;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(T0);
    std::unique_ptr<PreferenceStore> store;
    std::unique_ptr<Engine> engine;

    // What the listeners heard, in order.
    std::vector<int> amountsHeard;
    std::vector<int64_t> timeLeftHeard;
    std::vector<int> capacitiesHeard;
    std::vector<int> refreshMinutesHeard;

  private:
    void subscribe() {
        amountsHeard.clear();
        timeLeftHeard.clear();
        capacitiesHeard.clear();
        refreshMinutesHeard.clear();
        VimtideManager::OnAmountChanged.add([this](int a, TimeBasedValue&) { amountsHeard.push_back(a); });
        VimtideManager::OnTimeLeftChanged.add(
            [this](TimeSpan left, TimeBasedValue&) { timeLeftHeard.push_back(left.count()); });
        VimtideManager::onMaxAmountChanged.add(
            [this](int c, TimeBasedValue&) { capacitiesHeard.push_back(c); });
        VimtideManager::onEnergyRefreshSpeedChanged.add(
            [this](int m, TimeBasedValue&) { refreshMinutesHeard.push_back(m); });
    }
};
