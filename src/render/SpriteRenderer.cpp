/*
 * Finds a sprite's world bounds and tracks whether they meet the camera's view. lateUpdate() looks
 * up the scene's main camera and passes it to updateVisibility(), which compares bounds() with the
 * view and tells the object's components when the sprite leaves it. Without a main camera the last
 * result stands.
 */
#include "render/SpriteRenderer.hpp"

#include <algorithm>
#include <vector>

#include "engine/Camera.hpp"
#include "engine/Engine.hpp"
#include "engine/GameObject.hpp"
#include "engine/Scene.hpp"
#include "engine/Transform.hpp"
#include "render/Affine2.hpp"

RectF SpriteRenderer::bounds() const {
    const Transform& t = transform();
    Affine2 pose = Affine2::pose(t.position(), t.rotation(), t.lossyScale());
    Vec2 h = size * 0.5f;
    // All four corners go through the pose because rotation can make any of them the extreme one:
    // a 1 x 1 sprite turned by 45 degrees has bounds about 1.41 wide.
    const Vec2 corners[4] = {offset + Vec2{-h.x, -h.y}, offset + Vec2{h.x, -h.y}, offset + Vec2{h.x, h.y},
                             offset + Vec2{-h.x, h.y}};
    Vec2 lo = pose.apply(corners[0]), hi = lo;
    for (const Vec2& c : corners) {
        Vec2 p = pose.apply(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void SpriteRenderer::updateVisibility(const Camera& camera) {
    Vec2 c = camera.transform().position();
    // Both camera values are half extents, hence the doubling in the view rectangle.
    float hw = camera.halfWidth(), hh = camera.orthographicSize;
    RectF view{c.x - hw, c.y - hh, 2 * hw, 2 * hh};
    RectF b = bounds();
    // Touching counts as seen: a zero-size sprite on screen is still on screen.
    bool seen =
        visible && b.x <= view.right() && view.x <= b.right() && b.y <= view.bottom() && view.y <= b.bottom();
    // The flag is stored before the hooks run, so a hook that asks isVisible() gets the new
    // answer. It starts false, so a sprite that begins off screen sends no notice.
    bool wasSeen = isVisible_;
    isVisible_ = seen;
    if (!wasSeen || seen) return;
    // Hooks may add or remove components; walk a snapshot of live ones.
    std::vector<Ref<Component>> listeners;
    for (const auto& component : gameObject().components()) listeners.emplace_back(component.get());
    for (Ref<Component>& listener : listeners)
        if (Component* target = listener.get(); target && target->isActiveAndEnabled())
            target->onBecameInvisible();
}

void SpriteRenderer::lateUpdate() {
    if (Camera* camera = Camera::mainOf(scene())) updateVisibility(*camera);
}
