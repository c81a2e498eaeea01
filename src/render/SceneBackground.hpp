#pragma once

#include "engine/Component.hpp"
#include "render/Color.hpp"

// The backdrop of a scene: a vertical gradient with soft floating light spots. A scene without
// one gets the renderer's default sky.
class SceneBackground : public Component {
  public:
    Color top = Colors::White;
    Color bottom = Colors::White;
    bool lightSpots = true;
};
