/*
 * Tracks whether a control is held: a press registers only if the control and each CanvasGroup
 * from its own object up to the root allow interaction at that moment.
 */
#include "ui/Selectable.hpp"

#include "engine/GameObject.hpp"
#include "ui/CanvasGroup.hpp"

bool Selectable::isInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    for (const Transform* t = &transform(); t; t = t->parent())
        if (CanvasGroup* group = t->gameObject().getComponent<CanvasGroup>(); group && !group->interactable)
            return false;
    return true;
}

void Selectable::onPointerDown(const PointerEvent&) {
    pressed_ = isInteractable();
}

void Selectable::onPointerUp(const PointerEvent&) {
    pressed_ = false;
}
