#pragma once

#include "engine/Component.hpp"
#include "engine/Vec2.hpp"

class Scene;

// The orthographic camera. The main camera is the active one tagged "MainCamera".
class Camera : public Component {
  public:
    float orthographicSize = 10.0f;  // half of the visible height, in world units

    // The main camera of the running engine's scene.
    static Camera* main();
    // The main camera of `scene`. Looked up once per frame and kept by the scene while it stays
    // active and tagged: a scene full of drops asks for it once per drop.
    static Camera* mainOf(Scene& scene);

    // Width over height of the reference screen; halfWidth() is half the visible width in world units.
    float aspect() const;
    float halfWidth() const { return orthographicSize * aspect(); }
    // Screen points are of the 1080 x 1920 reference, origin top left, y down.
    Vec2 screenToWorldPoint(Vec2 screen) const;
    Vec2 worldToScreenPoint(Vec2 world) const;
    // Pixels of the reference screen per world unit.
    float pixelsPerUnit() const;
};
