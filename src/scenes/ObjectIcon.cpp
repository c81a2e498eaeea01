/*
 * Paints the visible sprites of a scene object inside a UI rectangle. draw joins their bounds,
 * sets a transform that maps the middle of that joint box to the element's centre, and paints them
 * in sorting order.
 */
#include "scenes/ObjectIcon.hpp"

#include <algorithm>

#include "engine/GameObject.hpp"
#include "render/Painter.hpp"
#include "render/SceneRenderer.hpp"
#include "render/SpriteRenderer.hpp"
#include "ui/RectTransform.hpp"

void ObjectIcon::draw(Painter& painter, RectTransform& rt) {
    drawn_ = false;
    if (!subject) return;
    std::vector<SpriteRenderer*> sprites = subject.get()->getComponentsInChildren<SpriteRenderer>();
    std::erase_if(
        sprites, [](SpriteRenderer* s) { return !s->visible || (!s->art && s->shape == SpriteShape::None); });
    if (sprites.empty()) return;
    RectF all = sprites.front()->bounds();
    for (const SpriteRenderer* s : sprites) {
        const RectF b = s->bounds();
        // Right and top are taken before x and y change, since they depend on the old edges.
        const float right = std::max(all.x + all.w, b.x + b.w), top = std::max(all.y + all.h, b.y + b.h);
        all.x = std::min(all.x, b.x);
        all.y = std::min(all.y, b.y);
        all.w = right - all.x;
        all.h = top - all.y;
    }
    const RectF box = rt.localRect();
    // A 100 by 60 element with margin 4 leaves 52, so sprites spanning 2 by 1 are scaled by 26.
    // The lower limits keep the scale positive and avoid a division by zero.
    const float room = std::max(1.0f, std::min(box.w, box.h) - 2.0f * margin);
    const float scale = room / std::max({all.w, all.h, 1e-3f});
    // World y runs up, the UI's down.
    const Vec2 centre{box.x + box.w * 0.5f, box.y + box.h * 0.5f};
    const Vec2 middle{all.x + all.w * 0.5f, all.y + all.h * 0.5f};
    Painter::TransformScope fit(painter, Affine2::translation(centre) * Affine2::scaling({scale, -scale}) *
                                             Affine2::translation(middle * -1.0f));
    // Stable, so sprites of equal order keep the order they were collected in.
    std::stable_sort(sprites.begin(), sprites.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    for (const SpriteRenderer* s : sprites) SceneRenderer::drawSprite(painter, *s);
    drawn_ = true;
}
