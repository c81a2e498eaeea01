/*
 * Parks the real load as a closure and loads the loading scene; LoaderCallback then runs the
 * closure from there. There is one slot, so a second request made before the callback replaces the
 * first.
 */
#include "shell/Loader.hpp"

#include "engine/Engine.hpp"
#include "engine/RunScopedState.hpp"

std::function<void()> Loader::onLoaderCallback;
// Initialising this constant is what registers the reset.
const bool Loader::forgottenWithTheRun_ = RunScopedState::forgetAtRunEnd([] { onLoaderCallback = nullptr; });

std::string Loader::sceneName(Scene scene) {
    switch (scene) {
        case Scene::LoadingScene:
            return "LoadingScene";
        case Scene::MainMenu:
            return "MainMenu";
        case Scene::LevelSelection:
            return "LevelSelection";
        case Scene::Level:
            return "Level";
        case Scene::PromotionLevel:
            return "PromotionLevel";
    }
    return "";
}

void Loader::Load(Scene scene) {
    LoadNamed(sceneName(scene));
}

void Loader::Load(Scene scene, int i) {
    // The name is built and checked when the closure runs: Level with 12 gives "Level12", or
    // "LevelEndGame" if the engine has no such scene.
    onLoaderCallback = [scene, i] {
        std::string name = sceneName(scene) + std::to_string(i);
        Engine& engine = Engine::get();
        engine.loadScene(engine.scenes().has(name) ? name : "LevelEndGame");
    };
    Engine::get().loadScene(sceneName(Scene::LoadingScene));
}

void Loader::LoadNamed(const std::string& sceneName) {
    // The name is captured by copy because the caller's string may be gone by the time this runs.
    onLoaderCallback = [sceneName] { Engine::get().loadScene(sceneName); };
    Engine::get().loadScene(Loader::sceneName(Scene::LoadingScene));
}

void Loader::LoaderCallback() {
    if (!onLoaderCallback) return;
    // Cleared before it runs, so that the action may park a new request of its own.
    auto action = std::move(onLoaderCallback);
    onLoaderCallback = nullptr;
    action();
}
