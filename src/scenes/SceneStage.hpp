#pragma once

#include "art/Palette.hpp"
#include "engine/render/Color.hpp"

class Scene;
class SceneBackground;

// What every scene stands on: the main camera and the painted backdrop behind everything.
class SceneStage {
  public:
    static void addMainCamera(Scene& scene);
    static SceneBackground& addBackdrop(Scene& scene, Color top, Color bottom);
    // Camera, backdrop and the long-lived services: the start of every screen built in code.
    static void addScreenStage(Scene& scene, Color top = Palette::MenuTop,
                               Color bottom = Palette::MenuBottom);
};
