#pragma once

#include "art/Palette.hpp"
#include "render/Color.hpp"

class Scene;
class SceneBackground;

// What every scene stands on: the main camera and the painted backdrop behind everything.
class SceneStage {
  public:
    // A camera object tagged "MainCamera", and a backdrop object of two colours.
    static void addMainCamera(Scene& scene);
    static SceneBackground& addBackdrop(Scene& scene, Color top, Color bottom);
    // The menus' painted world (MenuBackdropArt), stretched over the camera's view by its
    // adjustToScreenSizeBackGroundScript: the object "BackGround".
    static void addMenuBackdrop(Scene& scene);
    // Camera, backdrop and the long-lived services: the start of every screen built in code.
    static void addScreenStage(Scene& scene, Color top = Palette::MenuTop,
                               Color bottom = Palette::MenuBottom);
};
