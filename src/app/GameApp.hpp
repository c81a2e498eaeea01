#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.hpp"
#include "engine/Engine.hpp"
#include "engine/InputScriptPlayer.hpp"
#include "platform/AnalyticsSink.hpp"
#include "platform/DataFolders.hpp"
#include "platform/DeviceClock.hpp"
#include "platform/HttpService.hpp"
#include "platform/NotificationScheduler.hpp"
#include "platform/PreferenceStore.hpp"
#include "platform/Settings.hpp"
#include "render/PhysicsDebugView.hpp"
#include "render/SceneRenderer.hpp"

// The game process: stored data, settings and analytics set up from the command line, the engine
// with every scene registered, and the first scene requested through "LoadingScene".
class GameLog;

class GameApp {
  public:
    explicit GameApp(RunOptions options);
    ~GameApp();

    // False with `error` set when the run cannot start (no data folder, unknown scene, ...).
    bool start(std::string& error);
    // Runs to the end and returns the process exit code.
    int run();

    // Headless only: called before every frame, after the input script's actions for it are fed
    // in; returning false ends the run there (the level solver drives its plans this way).
    using FrameHook = std::function<bool(Engine&)>;
    void setFrameHook(FrameHook hook) { frameHook_ = std::move(hook); }

  private:
    // The files and folders the command line names, and the input script; then the scenes it
    // names, once the engine knows them.
    bool checkCommandLine(const std::string& levels, std::string& error);
    bool checkScenes(const std::string& levels, std::string& error);
    // The parts of start(), in order: the engine (seeded once) with the game's tables and scenes;
    // the data folder, settings, store and notifications; the services a run reads (its clock,
    // analytics, quality, HTTP); what runs at the end of each frame; the first scene.
    void makeEngine(const std::string& levels);
    bool openStorage(std::string& error);
    void installServices();
    void addFrameHooks();
    void openFirstScene();
    std::optional<InputScriptPlayer> makePlayer();
    // A shutdown signal came, or the --until condition holds.
    bool stopRequested() const;
    // Draws colliders, triggers and contact points above the world and below the UI.
    SceneRenderer::Overlay physicsOverlay();
    // The seed of the engine's random source: --seed, else fixed headless and from the clock in
    // a window.
    uint64_t randomSeed() const;
    int runHeadless();
    int runWindow();
    bool finish(std::string& error);  // report and screenshot

    struct WindowRun;

    RunOptions options_;
    std::chrono::steady_clock::time_point startedAt_ = std::chrono::steady_clock::now();
    // Declared before everything that may log, so that it goes last.
    std::unique_ptr<GameLog> log_;
    std::optional<InputScript> script_;
    std::optional<DataFolders> folders_;
    std::unique_ptr<PreferenceStore> store_;
    Settings settings_;
    std::unique_ptr<AnalyticsSink> analytics_;
    std::unique_ptr<NotificationScheduler> notifications_;
    std::shared_ptr<ManualClock> scriptClock_;  // headless runs: the frames and the input script move it
    std::unique_ptr<HttpService> http_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<PhysicsDebugView> physicsView_;
    std::unique_ptr<WindowRun> windowRun_;
    FrameHook frameHook_;
};
