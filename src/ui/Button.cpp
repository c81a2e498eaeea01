#include "ui/Button.hpp"

#include <vector>

#include "engine/GameObject.hpp"

bool Button::press() {
    if (!isInteractable()) return false;
    onClick.invoke();
    // A listener may have added components; only those present before the click hear it.
    std::vector<Component*> others;
    for (auto& c : gameObject().components())
        if (c.get() != this) others.push_back(c.get());
    Ref<GameObject> self(&gameObject());
    for (Component* c : others) {
        if (!self) break;
        if (c->isActiveAndEnabled()) c->onTapped();
    }
    return true;
}
