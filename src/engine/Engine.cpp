#include "engine/Engine.hpp"

#include <stdexcept>

#include "engine/FrameRenderer.hpp"
#include "engine/Scene.hpp"

Engine* Engine::current_ = nullptr;

Engine::Engine() : previous_(current_) {
    current_ = this;
    scene_ = std::make_unique<Scene>(*this, "");
}

Engine::~Engine() {
    shutdown();
    scene_.reset();
    current_ = previous_;
}

Engine& Engine::get() {
    if (!current_) throw std::logic_error("no engine is running");
    return *current_;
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
    build(*scene_);
    scene_->endConstruction();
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
    int steps = 0;
    // The tolerance keeps a sum of exact 1/60 s frames from losing a step to rounding.
    while (physicsAccumulator_ + 1e-9 >= step && steps < kMaxPhysicsStepsPerFrame) {
        physics_.step(*scene_, static_cast<float>(step));
        physics_.deliverEvents(*scene_);
        physicsAccumulator_ -= step;
        ++steps;
    }
    // After a long stall, drop the backlog rather than spiral.
    if (steps == kMaxPhysicsStepsPerFrame && physicsAccumulator_ > step) physicsAccumulator_ = 0.0;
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
