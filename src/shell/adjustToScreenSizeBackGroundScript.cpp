/*
 * Scales each axis by the camera's view size divided by the sprite's unscaled size.
 */
#include "shell/adjustToScreenSizeBackGroundScript.hpp"

#include "engine/Camera.hpp"
#include "engine/Input.hpp"
#include "render/SpriteRenderer.hpp"

void adjustToScreenSizeBackGroundScript::ResizeSpriteToScreen() {
    SpriteRenderer* sprite = getComponent<SpriteRenderer>();
    const Camera* camera = Camera::main();
    if (!sprite || !camera) return;
    // The bounds must be measured at scale 1, or a second call would divide by an already
    // stretched size.
    transform().setLocalScale({1.0f, 1.0f});
    const RectF bounds = sprite->bounds();
    if (bounds.empty()) return;
    const double worldHeight = camera->orthographicSize * 2.0;
    // An orthographicSize of 5 on a 1920 x 1080 screen gives a view 10 high and 17.8 wide.
    const double worldWidth = worldHeight / Screen::height * Screen::width;
    transform().setLocalScale(
        {static_cast<float>(worldWidth / bounds.w), static_cast<float>(worldHeight / bounds.h)});
}
