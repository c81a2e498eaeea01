/*
 * Draws a world sprite during UI drawing by stacking two painter transforms, element to canvas and
 * canvas to world, both of which last until draw() returns.
 */
#include "ui/RaisedSprite.hpp"

#include "engine/Camera.hpp"
#include "render/Painter.hpp"
#include "render/SceneRenderer.hpp"
#include "render/SpriteRenderer.hpp"
#include "ui/RectTransform.hpp"

void RaisedSprite::draw(Painter& painter, RectTransform& rt) {
    const SpriteRenderer* world = sprite.get();
    const Camera* camera = Camera::main();
    if (!world || !world->isActiveAndEnabled() || !camera) return;
    // From this element's own coordinates back to the canvas, then into the world.
    const RectF r = rt.localRect();
    // With a centred pivot on a full 1080 x 1920 canvas this shifts by (-540, -960), putting the
    // origin at the canvas's top left.
    Painter::TransformScope canvas(painter, Affine2::translation({r.x, r.y}));
    Painter::TransformScope inWorld(painter, Painter::worldToCanvas(*camera));
    SceneRenderer::drawSprite(painter, *world);
}
