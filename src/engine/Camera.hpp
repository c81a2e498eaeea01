#pragma once

#include "engine/Component.hpp"
#include "engine/Vec2.hpp"

// The orthographic camera. The main camera is the active one tagged "MainCamera".
class Camera : public Component {
  public:
    float orthographicSize = 10.0f;  // half of the visible height, in world units

    static Camera* main();

    float aspect() const;
    float halfWidth() const { return orthographicSize * aspect(); }
    // Screen points are of the 1080 x 1920 reference, origin top left, y down.
    Vec2 screenToWorldPoint(Vec2 screen) const;
    Vec2 worldToScreenPoint(Vec2 world) const;
    // Pixels of the reference screen per world unit.
    float pixelsPerUnit() const;
};
