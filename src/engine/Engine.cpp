#include "engine/Engine.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/FrameRenderer.hpp"
#include "engine/RunScopedState.hpp"
#include "engine/Scene.hpp"

std::vector<Engine*>& Engine::running() {
    static std::vector<Engine*> engines;
    return engines;
}

Engine::Engine() {
    running().push_back(this);
    scene_ = std::make_unique<Scene>(*this, "");
}

Engine::~Engine() {
    shutdown();
    scene_.reset();
    // Engines may end in any order (a test replacing its engine makes the new one first).
    std::erase(running(), this);
    if (running().empty()) RunScopedState::forgetAll();
}

Engine* Engine::current() {
    return running().empty() ? nullptr : running().back();
}

Engine& Engine::get() {
    Engine* engine = current();
    if (!engine) throw std::logic_error("no engine is running");
    return *engine;
}

bool Engine::loadScene(const std::string& name) {
    if (!registry_.has(name)) return false;
    pendingLoad_ = name;
    return true;
}

bool Engine::loadSceneNow(const std::string& name) {
    if (!registry_.has(name)) return false;
    replaceScene(name);
    return true;
}

void Engine::replaceScene(const std::string& name) {
    SceneRegistry::Builder build = registry_.find(name);
    auto next = std::make_unique<Scene>(*this, name);
    scene_->handOverSurvivors(*next);
    std::unique_ptr<Scene> old = std::move(scene_);
    scene_ = std::move(next);
    old.reset();  // what did not survive hears onDisable and onDestroy
    physicsAccumulator_ = 0.0;
    scene_->beginConstruction();
    std::optional<std::string> error = build(*scene_);
    scene_->endConstruction();
    loadError_ = error ? *error : std::string();
    for (auto& listener : std::vector(sceneLoaded_)) listener(*scene_);
}

void Engine::runFrame(float realDelta) {
    clock_.advance(realDelta);
    input_.latch();                                // 1
    scene_->runStarts();                           // 2
    stepPhysics();                                 // 3
    scene_->runUpdates();                          // 4
    scene_->runRoutines(false);                    // 5
    scene_->runLateUpdates();                      // 6
    if (renderer_) renderer_->drawFrame(*scene_);  // 7
    scene_->runRoutines(true);                     // 8
    if (renderer_) renderer_->presentFrame();
    scene_->flushDestroyed();  // 9
    if (!pendingLoad_.empty()) {
        std::string name = std::move(pendingLoad_);
        pendingLoad_.clear();
        replaceScene(name);
    }
    for (auto& listener : frameEnd_) listener(*this);
}

void Engine::stepPhysics() {
    constexpr double step = Time::fixedDeltaTime;
    physicsAccumulator_ += clock_.deltaTime;
    // The tolerance keeps a sum of exact 1/60 s frames from losing a step to rounding.
    constexpr double tolerance = 1e-9;
    int steps = 0;
    while (physicsAccumulator_ + tolerance >= step && steps < kMaxPhysicsStepsPerFrame) {
        physics_.step(*scene_, static_cast<float>(step));
        physics_.deliverEvents(*scene_);
        physicsAccumulator_ -= step;
        ++steps;
    }
    physicsStepsLastFrame_ = steps;
    // A frame too long for the cap: the whole steps still owed are dropped and only the part of a
    // step carries on, so the game slows down instead of spending ever longer frames catching up.
    if (physicsAccumulator_ + tolerance >= step)
        physicsAccumulator_ =
            std::max(0.0, physicsAccumulator_ - std::floor((physicsAccumulator_ + tolerance) / step) * step);
}

void Engine::sendApplicationPause(bool paused) {
    for (Component* c : scene_->findObjectsOfType<Component>()) c->onApplicationPause(paused);
}

void Engine::shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    for (Component* c : scene_->findObjectsOfType<Component>()) c->onApplicationQuit();
    scene_->destroyAllNow();
}
