#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Camera.hpp"
#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "render/Color.hpp"
#include "render/OffscreenRenderer.hpp"
#include "render/Painter.hpp"
#include "render/SceneRenderer.hpp"
#include "render/ScreenCapture.hpp"

// One pixel of a 24-bit RGB capture.
struct Rgb {
    int r = 0, g = 0, b = 0;
    static Rgb of(const Color& c) { return {c.r8(), c.g8(), c.b8()}; }
    bool near(const Rgb& o, int tolerance) const {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance &&
               std::abs(b - o.b) <= tolerance;
    }
};

inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

inline Rgb pixelAt(SDL_Surface* surface, int x, int y) {
    SDL_Surface* rgb = surface;
    SurfacePtr converted;
    if (surface->format->format != SDL_PIXELFORMAT_RGB24) {
        converted.reset(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0));
        rgb = converted.get();
    }
    const auto* row = static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch;
    return {row[x * 3], row[x * 3 + 1], row[x * 3 + 2]};
}

// An engine with a scene "Test" holding a main camera at the origin (orthographic size 10, so one
// world unit is 96 canvas pixels and the world origin is the canvas centre), drawn off-screen.
class RenderFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine = std::make_unique<Engine>();
        engine->scenes().add("Test", [this](Scene& scene) {
            GameObject& cameraObject = scene.createObject("Main Camera");
            cameraObject.setTag("MainCamera");
            camera = &cameraObject.addComponent<Camera>();
            if (build) build(scene);
        });
        offscreen = std::make_unique<OffscreenRenderer>();
    }
    void TearDown() override {
        if (engine) engine->setRenderer(nullptr);
        engine.reset();
        offscreen.reset();
    }

    // Builds the scene with `content` and makes the off-screen renderer the engine's.
    Scene& load(std::function<void(Scene&)> content) {
        build = std::move(content);
        engine->loadSceneNow("Test");
        engine->setRenderer(offscreen.get());
        return engine->scene();
    }
    SurfacePtr frame() {
        engine->runFrame(1.0f / 60.0f);
        return offscreen->captureRGB();
    }

    std::unique_ptr<Engine> engine;
    std::unique_ptr<OffscreenRenderer> offscreen;
    std::function<void(Scene&)> build;
    Camera* camera = nullptr;
};
