#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "TempDir.hpp"
#include "economy/VimtideManager.hpp"
#include "engine/Engine.hpp"
#include "platform/DeviceClock.hpp"
#include "platform/PlayerPrefs.hpp"
#include "platform/PreferenceStore.hpp"
#include "scenes/SceneCatalog.hpp"
#include "shell/GameTables.hpp"
#include "shell/Loader.hpp"

// The game in a fresh process: a real preference store in a temporary folder, a device clock the
// test owns, a fresh energy engine, an empty levels folder and an engine with every scene of the
// catalog registered on it.
class StoredGameTest : public ::testing::Test {
  protected:
    static constexpr int64_t T0 = 1'700'000'000;

    void SetUp() override {
        DeviceClock::install(clock);
        store = std::make_unique<PreferenceStore>(dir / PreferenceStore::kFileName);
        PlayerPrefs::install(store.get());
        VimtideManager::resetForTests();
        Loader::onLoaderCallback = nullptr;
        std::filesystem::create_directories(levels());
        engine = std::make_unique<Engine>();
        GameTables::install(*engine);
        SceneCatalog::registerAll(engine->scenes(), levels().string());
    }

    void TearDown() override {
        // The energy engine stores its amount when it shuts down, so the store must outlive it.
        engine.reset();
        PlayerPrefs::install(nullptr);
        store.reset();
        VimtideManager::resetForTests();
        DeviceClock::install(nullptr);
        Loader::onLoaderCallback = nullptr;
    }

    std::filesystem::path levels() const { return dir / "levels"; }

    TempDir dir;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(T0);
    std::unique_ptr<PreferenceStore> store;
    std::unique_ptr<Engine> engine;
};
