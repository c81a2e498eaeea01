// What the daily-reward window costs a frame while it counts down to the next reward, and what
// one scheduling of the daily-reward notification costs (a committed write to the preference
// store's file). The window keeps the notification due every frame but writes it only when its
// fire time moves by a second or more; the second figure is what a write every frame would add.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "economy/DailyRewardsInterface.hpp"
#include "economy/VimtideManager.hpp"
#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "platform/NotificationScheduler.hpp"
#include "platform/PlayerPrefs.hpp"
#include "platform/PreferenceStore.hpp"
#include "scenes/DailyRewardsWindow.hpp"
#include "scenes/SceneStage.hpp"
#include "shell/GameTables.hpp"
#include "ui/Button.hpp"
#include "ui/UiFactory.hpp"

namespace {
// A preference store in a folder of its own, removed afterwards.
struct ScratchStore {
    ScratchStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ferrowin-bench-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        store = std::make_unique<PreferenceStore>(folder / PreferenceStore::kFileName);
        PlayerPrefs::install(store.get());
        notifications = std::make_unique<NotificationScheduler>(*store, NotificationScheduler::Desktop::Off);
        NotificationScheduler::install(notifications.get());
    }
    ~ScratchStore() {
        NotificationScheduler::install(nullptr);
        notifications.reset();
        PlayerPrefs::install(nullptr);
        store.reset();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
    std::unique_ptr<PreferenceStore> store;
    std::unique_ptr<NotificationScheduler> notifications;
};

void BM_CalendarCountingDownFrame(benchmark::State& state) {
    ScratchStore scratch;
    {
        Engine engine;
        GameTables::install(engine);
        engine.scenes().add("Calendar", [](Scene& scene) {
            SceneStage::addScreenStage(scene);
            DailyRewardsWindow::build(scene, UiFactory::canvas(scene, "Menu"));
        });
        engine.loadSceneNow("Calendar");
        engine.runFrame(Time::fixedDeltaTime);
        DailyRewardsInterface* window = engine.scene().findObjectOfType<DailyRewardsInterface>();
        if (!window || !window->buttonClaim->press()) state.SkipWithError("nothing to claim");
        for (auto _ : state) engine.runFrame(Time::fixedDeltaTime);
    }
}
BENCHMARK(BM_CalendarCountingDownFrame)->Unit(benchmark::kMicrosecond);

void BM_ScheduleDailyRewardNotification(benchmark::State& state) {
    ScratchStore scratch;
    int64_t fireAt = 1'700'000'000'000;
    for (auto _ : state)
        scratch.notifications->send({1006, "ferrowinMainNoficiationChannel", "Daily Reward!",
                                     "Come and get your Daily Reward!", ++fireAt});
}
BENCHMARK(BM_ScheduleDailyRewardNotification)->Unit(benchmark::kMicrosecond);
}  // namespace
