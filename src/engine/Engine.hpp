#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Input.hpp"
#include "engine/QualitySettings.hpp"
#include "engine/RandomSource.hpp"
#include "engine/SceneRegistry.hpp"
#include "engine/Time.hpp"
#include "engine/physics/PhysicsWorld.hpp"

class Scene;
class FrameRenderer;

// The engine: owns the loaded scene, the clock, input and physics, and runs the frame loop in
// one fixed order (see docs/architecture.md):
//   1 input  2 start  3 physics steps + contact events  4 update  5 routines  6 late update
//   7 draw  8 end-of-frame routines  9 destruction, then a requested scene load.
// One engine is current at a time (the latest one still running); static facades (Time, Input,
// Random, Loader) reach it through get(). A run ends with the last running engine: then the
// class-wide state of the run is forgotten (RunScopedState).
class Engine {
  public:
    // A frame runs at most this many physics steps; the rest of a longer frame is dropped.
    static constexpr int kMaxPhysicsStepsPerFrame = 5;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The current engine; std::logic_error when none is running.
    static Engine& get();
    // The latest engine still running, else null.
    static Engine* current();

    SceneRegistry& scenes() { return registry_; }
    Scene& scene() { return *scene_; }
    FrameClock& clock() { return clock_; }
    InputState& input() { return input_; }
    PhysicsWorld& physics() { return physics_; }
    // The one source of every random choice (fixed seed unless the app seeds it).
    RandomSource& random() { return random_; }
    QualitySettings& quality() { return quality_; }

    // Asks for a scene to replace the current one at the end of this frame. Returns false (and
    // changes nothing) when no scene of that name is in the build.
    bool loadScene(const std::string& name);
    // Replaces the scene at once (start-up and tests; never from inside a frame).
    bool loadSceneNow(const std::string& name);
    // The scene loadScene() asked for, loaded at the end of this frame; empty when none.
    const std::string& pendingSceneLoad() const { return pendingLoad_; }
    // Why the latest scene load failed (its builder returned an error); empty when it was built.
    const std::string& loadError() const { return loadError_; }

    // One frame of `realDelta` seconds of real time.
    void runFrame(float realDelta);
    // Physics steps of the latest frame, and the scaled time (under one step) carried to the next.
    int physicsStepsLastFrame() const { return physicsStepsLastFrame_; }
    double physicsBacklog() const { return physicsAccumulator_; }

    // Draws and presents every frame; the caller keeps ownership, null draws nothing.
    void setRenderer(FrameRenderer* renderer) { renderer_ = renderer; }
    FrameRenderer* renderer() const { return renderer_; }

    // The app was sent to the background (true) or brought back (false).
    void sendApplicationPause(bool paused);
    // The app shuts down: components hear onApplicationQuit, then everything is destroyed.
    void shutdown();
    // Asks the app's run loop to stop after this frame.
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // What a scene says when the window is asked to close: true holds the window open (the
    // level editor with unsaved changes asks first). One guard at a time; an empty one clears it.
    void setCloseGuard(std::function<bool()> guard) { closeGuard_ = std::move(guard); }
    bool refusesClose() { return closeGuard_ && closeGuard_(); }

    // Listeners told after every scene load (the new scene is fully built and woken).
    void addSceneLoadedListener(std::function<void(Scene&)> listener) {
        sceneLoaded_.push_back(std::move(listener));
    }

    // Listeners told at the very end of every frame (after destruction and scene loads).
    void addFrameEndListener(std::function<void(Engine&)> listener) {
        frameEnd_.push_back(std::move(listener));
    }

  private:
    void stepPhysics();
    void replaceScene(const std::string& name);

    static std::vector<Engine*>& running();
    SceneRegistry registry_;
    std::unique_ptr<Scene> scene_;
    FrameClock clock_;
    InputState input_;
    PhysicsWorld physics_;
    RandomSource random_;
    QualitySettings quality_;
    FrameRenderer* renderer_ = nullptr;
    double physicsAccumulator_ = 0.0;
    int physicsStepsLastFrame_ = 0;
    std::string pendingLoad_;
    std::string loadError_;
    bool quitRequested_ = false;
    bool shutDown_ = false;
    std::vector<std::function<void(Scene&)>> sceneLoaded_;
    std::vector<std::function<void(Engine&)>> frameEnd_;
    std::function<bool()> closeGuard_;
};
