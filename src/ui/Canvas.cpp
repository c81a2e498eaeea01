/*
 * Finds the object's RectTransform or adds it on first use; awake() calls rectTransform() for that
 * effect.
 */
#include "ui/Canvas.hpp"

#include "engine/GameObject.hpp"
#include "ui/RectTransform.hpp"

void Canvas::awake() {
    rectTransform();
}

RectTransform& Canvas::rectTransform() {
    if (RectTransform* rt = gameObject().getComponent<RectTransform>()) return *rt;
    return gameObject().addComponent<RectTransform>();
}
