#pragma once

#include <vector>

#include "engine/GameObject.hpp"
#include "engine/Vec2.hpp"

class Scene;
class Canvas;
class UiGraphic;

// How the UI trees of a scene are walked, the same way for drawing and for touches: canvases
// by sorting order (equal orders in creation order), and within a canvas a parent before its
// children and earlier children before later ones. What is drawn last is on top and is hit first.
class UiTree {
  public:
    // The scene's active canvases by sorting order, equal orders in creation order.
    static std::vector<Canvas*> canvasesInDrawOrder(const Scene& scene);

    // Places every active element of every canvas, parents before children, once each: the
    // Transforms then agree with the fields everywhere.
    static void layout(const Scene& scene);

    // The object of the top-most graphic that takes touches at the canvas point; null when the
    // point is over no UI at all.
    static GameObject* hitTest(const Scene& scene, Vec2 point);

    // True when `object` is `ancestor` or lies below it.
    static bool isWithin(const GameObject* object, const GameObject* ancestor);

    // The nearest active, enabled component of type T at or above `from`, up to its canvas.
    template <class T>
    static T* nearest(GameObject* from);

    // The object's active, enabled graphics, in component order.
    static std::vector<UiGraphic*> graphicsOf(const GameObject& object);

    // The children of a canvas tree that belong to it: a canvas further down is a tree of its own.
    static bool startsOwnTree(const GameObject& object);

  private:
    static GameObject* hitNode(GameObject& object, Vec2 point, bool root);
    static void layoutNode(GameObject& object, bool root);
};

template <class T>
T* UiTree::nearest(GameObject* from) {
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent()) {
        GameObject& o = t->gameObject();
        for (auto& c : o.components())
            if (T* handler = dynamic_cast<T*>(c.get()); handler && c->isActiveAndEnabled()) return handler;
        if (startsOwnTree(o)) break;
    }
    return nullptr;
}
