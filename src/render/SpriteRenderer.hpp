#pragma once

#include <functional>

#include "engine/Component.hpp"
#include "render/Color.hpp"
#include "render/RectF.hpp"
#include "render/SpriteShape.hpp"

class Painter;
class Camera;

// A drawn picture on a scene object. Sizes are world units before the object's scale; the
// picture is centred on the object (plus `offset`) and turns and scales with it.
//
// The art is either a procedural `shape` in `fillColor`, or the `art` callback, which draws in the
// sprite's own coordinates (world units, y up, origin at the sprite's centre) and lets characters
// and props draw figures of their own. `color` tints whatever is drawn (white: unchanged), the
// way game code darkens burning wood or recolours a pin.
class SpriteRenderer : public Component {
  public:
    using Art = std::function<void(Painter&, const SpriteRenderer&)>;

    Color color = Colors::White;
    Color fillColor = Colors::White;
    Vec2 size{1.0f, 1.0f};
    Vec2 offset{0.0f, 0.0f};
    SpriteShape shape = SpriteShape::Box;
    float cornerRadius = 0.12f;  // boxes; world units
    int sortingOrder = 0;
    bool visible = true;
    bool castsShadow = true;  // a soft shadow under the shape, cast down the screen
    Art art;

    // Axis-aligned bounds in world units (x, y = the lower left corner, y up).
    RectF bounds() const;
    // Whether the last visibility check found the sprite inside the main camera's view.
    bool isVisible() const { return isVisible_; }
    // Drawn at all this frame: visible, enabled and its object active.
    bool isDrawn() const { return visible && isActiveAndEnabled() && (art || shape != SpriteShape::None); }

    // Updates isVisible() against a camera's view; on the change from seen to unseen every
    // enabled component of the object hears onBecameInvisible. The main camera is checked
    // after every late update, with or without a window, so headless runs behave alike.
    void updateVisibility(const Camera& camera);

    // Checks the visibility against the scene's main camera, when there is one.
    void lateUpdate() override;
    void onDisable() override { isVisible_ = false; }

  private:
    bool isVisible_ = false;
};
