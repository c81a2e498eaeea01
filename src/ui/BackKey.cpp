/*
 * Turns the scene into one list of back handlers and gives a press to the first open one.
 * inPressOrder() builds the list bottom first, in two passes that share no handler (outside
 * canvases, then canvas by canvas), and reverses it; target() picks from it and dispatch() calls
 * the pick.
 */
#include "ui/BackKey.hpp"

#include <algorithm>
#include <map>

#include "engine/Scene.hpp"
#include "ui/BackHandler.hpp"
#include "ui/Canvas.hpp"
#include "ui/UiTree.hpp"

namespace {
// Depth first, parent before children. `root` lets the canvas the walk starts from through the
// own-tree test below, which stops at canvases nested under it.
void collect(GameObject& object, bool root, std::vector<BackHandler*>& out) {
    if (object.isDestroyMarked()) return;
    if (!root && UiTree::startsOwnTree(object)) return;  // drawn with its own canvas
    for (auto& c : object.components())
        if (auto* handler = dynamic_cast<BackHandler*>(c.get()); handler && !c->isDestroyMarked())
            out.push_back(handler);
    for (Transform* child : object.transform().children()) collect(child->gameObject(), false, out);
}

bool underCanvas(const Component& component) {
    for (const Transform* t = &component.transform(); t; t = t->parent())
        if (UiTree::startsOwnTree(t->gameObject())) return true;
    return false;
}
}  // namespace

std::vector<BackHandler*> BackKey::inPressOrder(const Scene& scene) {
    // Bottom first: the logic outside the UI, then every canvas tree in drawing order (inactive
    // canvases too, so that a wanted pop-up keeps its place).
    std::vector<BackHandler*> order;
    for (Component* c : scene.findObjectsOfType<Component>(true))
        if (auto* handler = dynamic_cast<BackHandler*>(c); handler && !underCanvas(*c))
            order.push_back(handler);
    std::vector<Canvas*> canvases = scene.findObjectsOfType<Canvas>(true);
    // The sort must be stable: canvases of equal sortingOrder keep the order they were found in.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* canvas : canvases) collect(canvas->gameObject(), true, order);
    std::reverse(order.begin(), order.end());
    return order;
}

BackHandler* BackKey::target(const Scene& scene) {
    for (BackHandler* handler : inPressOrder(scene)) {
        // The enabled test also binds handlers that override isBackOpen(); whether the object is
        // active is left to the handler.
        const auto* component = dynamic_cast<const Component*>(handler);
        if (component && component->enabled() && handler->isBackOpen()) return handler;
    }
    return nullptr;
}

bool BackKey::dispatch(Scene& scene) {
    BackHandler* handler = target(scene);
    if (!handler) return false;
    handler->onBackPressed();
    return true;
}
