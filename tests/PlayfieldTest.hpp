#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "StoredGameTest.hpp"
#include "engine/Camera.hpp"
#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "engine/Time.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "level/LevelManagerScript.hpp"
#include "pins/PinGrabManagerScript.hpp"
#include "scenes/SceneStage.hpp"
#include "shell/SoundCue.hpp"

// A small level scene built in code (camera, level manager, the pin grab lock and whatever the
// test adds), on a real preference store, driven by fixed 1/60 s frames with a finger the test
// moves in world units. The cues played through the level's sound path are recorded.
class PlayfieldTest : public StoredGameTest {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        StoredGameTest::SetUp();
        SoundCue::setObserver([this](const std::string& cue) { cues.push_back(cue); });
    }
    void TearDown() override {
        SoundCue::setObserver({});
        StoredGameTest::TearDown();
    }

    // Builds the scene with `fill` adding the level's objects, runs its first frame and starts
    // play (the notice closed).
    void open(const std::function<void(Scene&)>& fill, bool playing = true) {
        engine->scenes().add("Level1", [fill](Scene& scene) {
            SceneStage::addMainCamera(scene);
            GameObject& manager = scene.createObject("LevelManager");
            manager.setTag("LevelManager");
            manager.addComponent<LevelManagerScript>();
            GameObject& lock = scene.createObject("PinManager");
            lock.setTag("pinmanager");
            lock.addComponent<PinGrabManagerScript>();
            if (fill) fill(scene);
        });
        ASSERT_TRUE(engine->loadSceneNow("Level1"));
        frames(1);
        if (playing) setState(LevelManagerScript::GameState::Playing);
    }
    void setState(LevelManagerScript::GameState state) {
        manager().currentGameState = state;
        Time::setTimeScale(1.0f);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->runFrame(kFrame);
    }
    // Finger in world units; each call is one frame.
    void press(Vec2 world) {
        engine->input().pointerDown(screenOf(world));
        frames(1);
    }
    void moveTo(Vec2 world) {
        engine->input().pointerMove(screenOf(world));
        frames(1);
    }
    void hold(int n = 1) { frames(n); }  // the finger rests: stationary frames
    void lift() {
        engine->input().pointerUp(engine->input().pointerPosition());
        frames(1);
    }
    static Vec2 screenOf(Vec2 world) { return Camera::main()->worldToScreenPoint(world); }

    // A static immovable block (tag "NotMovable").
    static GameObject& wall(Scene& scene, Vec2 at, Vec2 size) {
        GameObject& w = scene.createObject("Wall");
        w.setTag("NotMovable");
        w.transform().setPosition(at);
        w.addComponent<BoxCollider2D>().setSize(size);
        return w;
    }

    Scene& scene() { return engine->scene(); }
    LevelManagerScript& manager() { return *scene().findObjectOfType<LevelManagerScript>(); }
    PinGrabManagerScript& lock() { return *scene().findObjectOfType<PinGrabManagerScript>(); }
    int cueCount(const std::string& cue) const {
        return static_cast<int>(std::count(cues.begin(), cues.end(), cue));
    }

    std::vector<std::string> cues;
};
