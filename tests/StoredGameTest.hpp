#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "TempDir.hpp"
#include "engine/Engine.hpp"
#include "platform/DeviceClock.hpp"
#include "platform/PlayerPrefs.hpp"
#include "platform/PreferenceStore.hpp"
#include "scenes/SceneCatalog.hpp"
#include "shell/GameTables.hpp"

// The game in a fresh process: a real preference store in a temporary folder, a device clock the
// test owns, an empty levels folder and an engine with every scene of the catalog registered on
// it. Nothing of an earlier test's run is left: it ended with that test's engine.
class StoredGameTest : public ::testing::Test {
  protected:
    static constexpr int64_t T0 = 1'700'000'000;

    void SetUp() override {
        DeviceClock::install(clock);
        store = std::make_unique<PreferenceStore>(dir / PreferenceStore::kFileName);
        PlayerPrefs::install(store.get());
        std::filesystem::create_directories(levels());
        engine = std::make_unique<Engine>();
        GameTables::install(*engine);
        SceneCatalog::registerAll(engine->scenes(), levels().string());
    }

    void TearDown() override {
        // The energy engine stores its amount when it shuts down, so the store must outlive it.
        // The run's class-wide state ends with the engine.
        engine.reset();
        PlayerPrefs::install(nullptr);
        store.reset();
        DeviceClock::install(nullptr);
    }

    std::filesystem::path levels() const { return dir / "levels"; }

    TempDir dir;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(T0);
    std::unique_ptr<PreferenceStore> store;
    std::unique_ptr<Engine> engine;
};
