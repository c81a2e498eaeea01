#pragma once

#include <functional>

#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "ui/UiEventSystem.hpp"

// An engine with a scene built by the test (as a real scene is built: fields before awake), an
// event system in it, and touches driven frame by frame.
class UiTestScene {
  public:
    void build(const std::function<void(Scene&)>& fill) {
        // The event system comes last, so components of the test update before it does.
        engine.scenes().add("UiTest", [fill](Scene& scene) {
            fill(scene);
            UiEventSystem::ensure(scene);
        });
        engine.loadSceneNow("UiTest");
        frame();
    }
    Scene& scene() { return engine.scene(); }
    void frame() { engine.runFrame(Time::fixedDeltaTime); }

    void press(Vec2 p) {
        engine.input().pointerDown(p);
        frame();
    }
    void moveTo(Vec2 p) {
        engine.input().pointerMove(p);
        frame();
    }
    void release(Vec2 p) {
        engine.input().pointerUp(p);
        frame();
    }
    void tap(Vec2 p) {
        press(p);
        release(p);
    }
    // Down at `from`, `steps` moves to `to`, up there.
    void drag(Vec2 from, Vec2 to, int steps = 10) {
        press(from);
        for (int i = 1; i <= steps; ++i) moveTo(Vec2::lerp(from, to, static_cast<float>(i) / steps));
        release(to);
    }

    Engine engine;
};
