#include "app/GameApp.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "app/FrameTimeLog.hpp"
#include "app/RunChecks.hpp"
#include "art/GameIcon.hpp"
#include "art/GraphicsQuality.hpp"
#include "audio/AudioMixer.hpp"
#include "audio/SdlAudioDevice.hpp"
#include "audio/SoundBank.hpp"
#include "audio/SoundDataError.hpp"
#include "core/Analytics.hpp"
#include "engine/Camera.hpp"
#include "engine/InputScriptPlayer.hpp"
#include "engine/RunReport.hpp"
#include "engine/Scene.hpp"
#include "engine/StopConditions.hpp"
#include "platform/DesktopLauncher.hpp"
#include "platform/EncryptedPrefs.hpp"
#include "platform/GameData.hpp"
#include "platform/GameLog.hpp"
#include "platform/HeadlessNetworkRule.hpp"
#include "platform/PlayerPrefs.hpp"
#include "platform/SaveAndLoad.hpp"
#include "platform/ShutdownSignals.hpp"
#include "platform/UserTimers.hpp"
#include "render/DesktopWindow.hpp"
#include "render/OffscreenRenderer.hpp"
#include "render/Painter.hpp"
#include "render/ScreenCapture.hpp"
#include "render/WindowPlaceFile.hpp"
#include "scenes/LevelEditorSession.hpp"
#include "scenes/LevelSceneBuilder.hpp"
#include "scenes/SceneCatalog.hpp"
#include "services/ShareButtonScript.hpp"
#include "services/ShareSheet.hpp"
#include "shell/AudioManager.hpp"
#include "shell/GameTables.hpp"
#include "shell/Loader.hpp"
#include "ui/InputField.hpp"
#include "ui/UiEventSystem.hpp"
#include "ui/UiLookup.hpp"
#include "ui/UiRenderer.hpp"

namespace {
// A headless run with neither --frames nor --until stops after ten minutes of game frames.
constexpr long long kDefaultHeadlessFrames = 60LL * 60 * 10;
}  // namespace

GameApp::GameApp(RunOptions options) : options_(std::move(options)) {}

GameApp::~GameApp() {
    if (engine_) engine_->shutdown();
    windowRun_.reset();
    physicsView_.reset();
    engine_.reset();
    HttpService::install(nullptr);
    http_.reset();
    NotificationScheduler::install(nullptr);
    Analytics::install(nullptr);
    Settings::install(nullptr);
    PlayerPrefs::install(nullptr);
    // The run's own clock goes with the run: the next one starts on the system clock again.
    if (scriptClock_)
        if (std::shared_ptr<DeviceClock> was = DeviceClock::install(nullptr); was != scriptClock_)
            DeviceClock::install(was);  // someone else's, installed after it: left as it is
}

bool GameApp::checkCommandLine(const std::string& levels, std::string& error) {
    if (options_.report && *options_.report != "-" &&
        !RunChecks::outputFile("--report", *options_.report, error))
        return false;
    if (options_.screenshot && !RunChecks::outputFile("--screenshot", *options_.screenshot, error))
        return false;
    if (!RunChecks::levelsFolder(levels, error)) return false;
    if (options_.inputScript) {
        script_ = InputScript::load(*options_.inputScript, error);
        if (!script_) return false;
    }
    // A broken sound file is reported before any scene is built.
    try {
        SoundBank::load(AudioManager::soundTablePath());
    } catch (const SoundDataError& e) {
        error = e.what();
        return false;
    }
    return true;
}

bool GameApp::checkScenes(const std::string& levels, std::string& error) {
    if (options_.until && !StopConditions::isKnown(*options_.until)) {
        error = "option --until takes Win, Lost or Scene:NAME, not \"" + *options_.until + "\"";
        return false;
    }
    const std::string awaited =
        options_.until && options_.until->starts_with("Scene:") ? options_.until->substr(6) : std::string();
    for (const std::string& name : {options_.scene, awaited}) {
        if (name.empty() || engine_->scenes().has(name)) continue;
        error = "unknown scene \"" + name + "\"" + (name == awaited ? " in --until" : "") +
                "; the scenes are: " + RunChecks::knownScenes(engine_->scenes(), levels);
        return false;
    }
    // A broken level file to start in is a wrong command line: reported before any frame runs.
    if (auto problem = LevelSceneBuilder::checkLevelScene(levels, options_.scene)) {
        error = *problem;
        return false;
    }
    return true;
}

bool GameApp::start(std::string& error) {
    // Whatever the command line names is checked first: a refusal runs no frame and stores nothing.
    const std::string levels = options_.levelsDir ? *options_.levelsDir : GameData::levelsDir().string();
    if (!checkCommandLine(levels, error)) return false;
    makeEngine(levels);
    if (!checkScenes(levels, error) || !openStorage(error)) return false;
    installServices();
    addFrameHooks();
    openFirstScene();
    return true;
}

void GameApp::makeEngine(const std::string& levels) {
    engine_ = std::make_unique<Engine>();
    engine_->random().reseed(randomSeed());
    GameTables::install(*engine_);
    SceneCatalog::registerAll(engine_->scenes(), levels, options_.reverseObjects);
}

bool GameApp::openStorage(std::string& error) {
    folders_ = DataFolders::resolve(options_.dataDir ? std::optional<std::filesystem::path>(*options_.dataDir)
                                                     : std::nullopt);
    if (!folders_->valid() || !folders_->createDataDir()) {
        error = "no data folder: " + folders_->lastError();
        return false;
    }
    ShareButtonScript::setCacheFolder(folders_->cacheDir());
    log_ = std::make_unique<GameLog>(folders_->cacheFile(GameLog::kFileName), options_.verbose);
    std::string moved;
    settings_ = Settings::load(folders_->adoptConfigFile(Settings::kFileName, moved));
    if (!moved.empty()) std::fprintf(stderr, "ferrowin: %s\n", moved.c_str());
    Settings::install(&settings_);
    // The energy engine's key takes most of a tenth of a second to derive, with 64 MiB of memory:
    // it is derived on a worker from the end of the first frame (started beside it, it slowed
    // the start-up threefold), and the energy engine reads its entries when it is ready
    // (VimtideBehaviour), so no frame waits for it.
    EncryptedPrefs::PrepareLater(settings_.encryptionPassword(), settings_.encryptionSalt());
    store_ = std::make_unique<PreferenceStore>(folders_->dataFile(PreferenceStore::kFileName));
    // FERROWIN_WRITE_JOURNAL=FILE logs every committed write, for the kill-soak (tools/soak).
    if (const char* journal = std::getenv(WriteJournal::kEnvironmentVariable); journal && *journal)
        store_->journalWrites(std::make_unique<WriteJournal>(journal));
    PlayerPrefs::install(store_.get());
    notifications_ = std::make_unique<NotificationScheduler>(*store_);
    NotificationScheduler::install(notifications_.get());
    // A player's session: notifications are shown at their time even while the game is closed.
    // Headless runs (tests, replays) never arm anything on the machine they run on.
    if (!options_.headless) {
        std::string why;
        std::error_code ec;
        const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (auto timers = UserTimers::forSession(program, folders_->dataDir(), why))
            notifications_->useUserTimers(std::move(timers));
        else if (!why.empty())
            std::fprintf(stderr, "ferrowin: %s\n", why.c_str());
    }
    return true;
}

void GameApp::installServices() {
    if (options_.headless || script_) {
        scriptClock_ = ManualClock::startingNow();
        DeviceClock::install(scriptClock_);
    }
    // Analytics times come from the device clock, so a headless run stamps its own time.
    analytics_ = std::make_unique<AnalyticsSink>(folders_->dataFile(AnalyticsSink::kFileName), [] {
        return static_cast<double>(DeviceClock::current().unixMillis()) / 1000.0;
    });
    Analytics::install(analytics_.get());
    RunReport::addContributor(
        "analytics", [](nlohmann::json& report) { report["analytics"] = Analytics::sink().reportJson(); });
    // The text field being typed into, if one is.
    RunReport::addContributor("textField", [](nlohmann::json& report) {
        if (const InputField* field = InputField::focused())
            report["textField"] = {{"object", field->gameObject().name()}, {"text", field->text}};
    });
    // What the player was told about the stored data (the window shows it as a banner).
    RunReport::addContributor("warnings", [](nlohmann::json& report) {
        if (PreferenceStore* store = PlayerPrefs::store(); store && !store->warnings().empty())
            report["warnings"] = store->warnings();
    });
    // The player's graphics quality from the first frame on, whatever the first scene is.
    engine_->quality().setLevel(static_cast<int>(GraphicsQuality::fromStored(SaveAndLoad::getQuality())));
    if (std::optional<int> measured = FrameTimeLog::qualityFromEnvironment())
        engine_->quality().setLevel(*measured);
    // Headless, every answer comes in the frame after its request, so replays stay repeatable.
    http_ = std::make_unique<HttpService>(options_.headless ? HttpService::Delivery::NextFrame
                                                            : HttpService::Delivery::AsFinished);
    // A replay (headless, or an input script in a window) reaches only what its settings name: it
    // must not depend on the machine's network, nor reach the public sites of the defaults.
    if (options_.headless || script_) http_->setRefusal(HeadlessNetworkRule::from(settings_));
    HttpService::install(http_.get());
    http_->attach(*engine_);
}

void GameApp::addFrameHooks() {
    // Headless, the device clock moves with the frames (and the input script's jumps), so the
    // energy engine's own clock never runs ahead of it.
    if (scriptClock_)
        engine_->addFrameEndListener(
            [clock = scriptClock_](Engine& e) { clock->elapse(e.clock().unscaledDeltaTime); });
    engine_->addFrameEndListener([](Engine& e) {
        if (e.clock().frameCount == 1) EncryptedPrefs::StartPrepared();
    });
    physicsView_ = std::make_unique<PhysicsDebugView>(engine_->physics());
    physicsView_->setEnabled(options_.debugPhysics);
    engine_->addFrameEndListener([view = physicsView_.get()](Engine&) {
        if (Input::getKeyDown("F3")) view->toggle();
    });
    // FERROWIN_TIMING=1 tells how long the first frame took to come (tools/startup-time).
    if (const char* timing = std::getenv("FERROWIN_TIMING"); timing && std::string(timing) == "1")
        engine_->addFrameEndListener([startedAt = startedAt_](Engine& e) {
            if (e.clock().frameCount != 1) return;
            const std::chrono::duration<double, std::milli> ms = std::chrono::steady_clock::now() - startedAt;
            std::fprintf(stderr, "ferrowin: first frame after %.1f ms\n", ms.count());
        });
    // Every scene takes touches on its UI the same way, in a window and headless.
    engine_->addSceneLoadedListener([](Scene& scene) { UiEventSystem::ensure(scene); });
    // Sound follows real time; with a sound card open the card's clock drives it instead.
    engine_->addFrameEndListener(
        [mixer = AudioMixer::shared()](Engine& e) { mixer->advance(e.clock().unscaledDeltaTime); });
}

void GameApp::openFirstScene() {
    // The level editor saves the player's own levels in the data folder.
    LevelEditorSession::setUserLevels(folders_->dataDir() / "levels");
    if (options_.edit)
        LevelEditorSession::get().start(
            options_.edit->empty() ? std::nullopt : std::optional<std::filesystem::path>(*options_.edit));
    Loader::LoadNamed(options_.scene);
    engine_->loadSceneNow(Loader::sceneName(Loader::Scene::LoadingScene));
}

uint64_t GameApp::randomSeed() const {
    if (options_.seed) return static_cast<uint64_t>(*options_.seed);
    // Headless runs are repeatable; a game in a window plays differently each time.
    if (options_.headless) return RandomSource::kDefaultSeed;
    return RandomSource::seedFromClock();
}

SceneRenderer::Overlay GameApp::physicsOverlay() {
    return [view = physicsView_.get()](Painter& painter, Scene&) {
        if (Camera* camera = Camera::main()) view->draw(painter, *camera);
    };
}

int GameApp::run() {
    const int code = options_.headless ? runHeadless() : runWindow();
    // A session whose progress could not be kept did not succeed, whatever else went right.
    return code == 0 && store_ && store_->savingFails() ? 1 : code;
}

std::optional<InputScriptPlayer> GameApp::makePlayer() {
    if (!script_) return std::nullopt;
    auto clock = scriptClock_;
    return InputScriptPlayer(
        *script_, [](const std::string& path) { return UiLookup::screenPointOf(path); },
        [clock](double seconds) { clock->advanceMillis(std::llround(seconds * 1000.0)); });
}

bool GameApp::stopRequested() const {
    return ShutdownSignals::requested() || (options_.until && StopConditions::holds(*options_.until));
}

int GameApp::runHeadless() {
    std::optional<InputScriptPlayer> player = makePlayer();
    std::string error;
    // Frames are drawn off-screen only when one is looked at (a screenshot or a share), or when
    // the cost of drawing every frame is being measured.
    OffscreenRenderer offscreen;
    std::optional<FrameTimeLog> frameTimes = FrameTimeLog::fromEnvironment();
    offscreen.setDrawEveryFrame(frameTimes && frameTimes->drawsEveryFrame());
    GameTables::dress(offscreen.sceneRenderer());
    UiRenderer::attach(offscreen.sceneRenderer());
    offscreen.sceneRenderer().addOverlay(physicsOverlay(), UiRenderer::kOverlayOrder - 1);
    engine_->setRenderer(&offscreen);
    const long long limit = options_.frames ? *options_.frames : kDefaultHeadlessFrames;
    for (long long frame = 0; frame < limit && !engine_->quitRequested(); ++frame) {
        if (player && !player->beforeFrame(*engine_, error)) {
            std::fprintf(stderr, "ferrowin: %s\n", error.c_str());
            finish(error);
            engine_->shutdown();
            engine_->setRenderer(nullptr);
            return 1;
        }
        if (frameHook_ && !frameHook_(*engine_)) break;
        if (frameTimes) frameTimes->begin();
        engine_->runFrame(Time::fixedDeltaTime);
        if (frameTimes) frameTimes->end();
        // The energy engine reads its entries once their key is derived, in a window a few
        // frames in; headless, the second frame always finds it ready, so runs repeat.
        if (frame == 0) EncryptedPrefs::AwaitPrepared();
        // A scene that could not be built (the level builder has named the file and the place)
        // ends the run.
        if (!engine_->loadError().empty()) {
            finish(error);
            engine_->shutdown();
            engine_->setRenderer(nullptr);
            return 2;
        }
        if (stopRequested()) break;
    }
    bool ok = finish(error);
    if (frameTimes && !frameTimes->write(error)) {
        std::fprintf(stderr, "ferrowin: %s\n", error.c_str());
        ok = false;
    }
    engine_->shutdown();
    engine_->setRenderer(nullptr);
    return ok ? 0 : 1;
}

// What a run in a window holds while it lasts. It lives with the app, not on the stack: the
// browser runs the frames after the call that started them has returned.
struct GameApp::WindowRun {
    DesktopWindow window;
    SdlAudioDevice sound{AudioMixer::shared()};
    WindowOptions options;
    std::optional<InputScriptPlayer> player;
    std::optional<FrameTimeLog> frameTimes;
    std::filesystem::path placeFile;
    bool finishedWell = true;
};

int GameApp::runWindow() {
    if (std::optional<std::string> problem = DesktopWindow::displayProblem()) {
        std::fprintf(stderr, "%s\n", problem->c_str());
        return 1;
    }
    windowRun_ = std::make_unique<WindowRun>();
    WindowRun& run = *windowRun_;
    ShareSheet::setDesktopIntegration(true);
    DesktopLauncher::setEnabled(true);
    run.window.addOverlay([](Painter& painter, Scene& scene) { UiRenderer::draw(scene, painter); },
                          UiRenderer::kOverlayOrder);
    run.window.addOverlay(physicsOverlay(), UiRenderer::kOverlayOrder - 1);
    std::string why;
    if (!run.sound.open(&why)) std::fprintf(stderr, "ferrowin: playing without sound (%s)\n", why.c_str());
    WindowOptions& windowOptions = run.options;
    windowOptions.prepareRenderer = [](SceneRenderer& renderer) { GameTables::dress(renderer); };
    run.placeFile = folders_->dataFile(WindowPlaceFile::kFileName);
    std::string problem;
    windowOptions.placement = WindowPlaceFile::load(run.placeFile, &problem);
    if (!problem.empty()) std::fprintf(stderr, "ferrowin: %s\n", problem.c_str());
    windowOptions.icon = [](int size) -> SurfacePtr {
        try {
            return GameIcon::render(size);
        } catch (const std::runtime_error& e) {
            std::fprintf(stderr, "ferrowin: the window has no icon: %s\n", e.what());
            return nullptr;
        }
    };
    if (options_.frames) windowOptions.maxFrames = *options_.frames;
    windowOptions.stopWhen = [this](Engine&) { return stopRequested(); };
    // A replay to watch: the script's frames, one fixed 1/60 s step each, as headless.
    run.player = makePlayer();
    if (run.player) {
        windowOptions.fixedFrameTime = Time::fixedDeltaTime;
        windowOptions.beforeFrame = [&run](Engine& engine) {
            std::string error;
            if (run.player->beforeFrame(engine, error)) return true;
            std::fprintf(stderr, "ferrowin: %s\n", error.c_str());
            return false;
        };
    }
    // The level window benchmark: every frame's wall-clock time and draw calls.
    run.frameTimes = FrameTimeLog::fromEnvironment();
    if (run.frameTimes) {
        run.frameTimes->measureWindow([&run] { return run.window.painter().drawCalls(); });
        windowOptions.beforeFrame = [replay = std::move(windowOptions.beforeFrame), &run](Engine& engine) {
            if (replay && !replay(engine)) return false;
            run.frameTimes->begin();
            return true;
        };
        windowOptions.afterFrame = [&run](Engine&) { run.frameTimes->end(); };
    }
    windowOptions.beforeShutdown = [this, &run](Engine&) {
        std::string error;
        run.finishedWell = finish(error);
    };
    int code = run.window.run(*engine_, windowOptions);
    run.sound.close();
    if (std::string error; run.frameTimes && !run.frameTimes->write(error)) {
        std::fprintf(stderr, "ferrowin: %s\n", error.c_str());
        run.finishedWell = false;
    }
    if (const std::optional<WindowRect>& place = run.window.normalPlacement())
        if (!WindowPlaceFile::save(run.placeFile, *place, &problem))
            std::fprintf(stderr, "ferrowin: %s\n", problem.c_str());
    return code != 0 ? code : (run.finishedWell ? 0 : 1);
}

bool GameApp::finish(std::string& error) {
    if (options_.screenshot && !ScreenCapture::captureToPNG(*options_.screenshot, &error)) {
        std::fprintf(stderr, "ferrowin: cannot write the screenshot %s: %s\n", options_.screenshot->c_str(),
                     error.c_str());
        return false;
    }
    if (!options_.report) return true;
    // A text that is not UTF-8 (a damaged byte quoted by a message) is written as U+FFFD rather
    // than ending the run with an exception.
    std::string text =
        RunReport::build().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (*options_.report == "-") {
        std::fputs(text.c_str(), stdout);
        return true;
    }
    std::ofstream out(*options_.report);
    if (!(out << text)) {
        error = "cannot write the report to " + *options_.report;
        std::fprintf(stderr, "ferrowin: %s\n", error.c_str());
        return false;
    }
    return true;
}
