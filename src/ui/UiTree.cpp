/*
 * Holds the walks over canvas trees for layout and hit testing, with the order and tree limits the
 * renderer shares. Both skip inactive or destroy-marked subtrees and stop at a nested canvas,
 * which canvasesInDrawOrder lists itself. Hit testing runs canvases and children in reverse, so
 * the first hit is the top-most.
 */
#include "ui/UiTree.hpp"

#include <algorithm>

#include "engine/Scene.hpp"
#include "ui/Canvas.hpp"
#include "ui/CanvasGroup.hpp"
#include "ui/RectMask.hpp"
#include "ui/RectTransform.hpp"
#include "ui/UiGraphic.hpp"

std::vector<Canvas*> UiTree::canvasesInDrawOrder(const Scene& scene) {
    std::vector<Canvas*> canvases = scene.findObjectsOfType<Canvas>();
    // Orders 10, 0, 10 become 0, 10, 10 with the two tens kept as found; a plain sort could swap
    // them.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

void UiTree::layout(const Scene& scene) {
    for (Canvas* canvas : canvasesInDrawOrder(scene)) layoutNode(canvas->gameObject(), true);
}

void UiTree::layoutNode(GameObject& object, bool root) {
    if (!object.activeInHierarchy() || object.isDestroyMarked()) return;
    if (!root && startsOwnTree(object)) return;
    // A nested canvas with a lower order is laid out before the tree around it, so its root cannot
    // count on a parent placed in this pass.
    if (RectTransform* rt = object.getComponent<RectTransform>()) {
        if (root)
            rt->applyLayout();  // a canvas may sit under other UI
        else
            rt->placeSelf();
    }
    for (Transform* child : object.transform().children()) layoutNode(child->gameObject(), false);
}

bool UiTree::startsOwnTree(const GameObject& object) {
    return object.getComponent<Canvas>() != nullptr;
}

std::vector<UiGraphic*> UiTree::graphicsOf(const GameObject& object) {
    std::vector<UiGraphic*> out;
    for (auto& c : object.components())
        if (auto* g = dynamic_cast<UiGraphic*>(c.get()); g && c->isActiveAndEnabled()) out.push_back(g);
    return out;
}

bool UiTree::isWithin(const GameObject* object, const GameObject* ancestor) {
    // A null object gives false, and so does a null ancestor, which no object's address can equal.
    for (const Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == ancestor) return true;
    return false;
}

GameObject* UiTree::hitTest(const Scene& scene, Vec2 point) {
    std::vector<Canvas*> canvases = canvasesInDrawOrder(scene);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (GameObject* hit = hitNode((*it)->gameObject(), point, true)) return hit;
    return nullptr;
}

GameObject* UiTree::hitNode(GameObject& object, Vec2 point, bool root) {
    if (!object.activeInHierarchy() || object.isDestroyMarked()) return nullptr;
    if (!root && startsOwnTree(object)) return nullptr;
    // Takes the whole subtree out, whatever groups further down say; alpha is not looked at.
    if (CanvasGroup* group = object.getComponent<CanvasGroup>();
        group && group->isActiveAndEnabled() && !group->blocksRaycasts)
        return nullptr;
    RectTransform* rt = object.getComponent<RectTransform>();
    if (rt && object.getComponent<RectMask>() && !rt->containsScreenPoint(point)) return nullptr;

    // Without a mask no rectangle test guards the descent, as children may reach outside their
    // parent.
    const std::vector<Transform*>& children = object.transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (GameObject* hit = hitNode((*it)->gameObject(), point, false)) return hit;

    if (!rt) return nullptr;
    // Reached only when no child was hit. One raycast target is enough, and the element's
    // rectangle decides, not what the graphic paints.
    for (UiGraphic* g : graphicsOf(object))
        if (g->raycastTarget && rt->containsScreenPoint(point)) return &object;
    return nullptr;
}
