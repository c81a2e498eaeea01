/*
 * Finds the bar, tip and edge point under a pin's head and fits them to the container's stretch,
 * while tintAll colours the whole tree. The size read from the needle's sprite feeds the box
 * collider, and the stretch is then divided out of the tip. That division works in place, so setUp
 * is meant to run once per pin: a second run would shrink the tip again.
 */
#include "pins/PinParts.hpp"

#include "engine/GameObject.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "render/SpriteRenderer.hpp"

namespace {
// A null parent gives null, so a missing container makes the needle and tip lookups null too,
// without tests in between.
GameObject* child(GameObject* parent, const char* path) {
    if (!parent) return nullptr;
    Transform* t = parent->transform().find(path);
    return t ? &t->gameObject() : nullptr;
}
}  // namespace

PinParts PinParts::setUp(GameObject& pin) {
    PinParts parts;
    GameObject* container = child(&pin, "Head/NeedleContainer");
    GameObject* needle = child(container, "Needle");
    parts.needleContainer = container;
    parts.needle = needle;
    parts.pinTip = child(needle, "Tip");
    parts.edgePoint = child(container, "EdgePoint");
    if (!container || !needle) return parts;

    const Vec2 stretch = container->transform().localScale();
    if (stretch.x == 0.0f || stretch.y == 0.0f) return parts;  // a flattened holder has no bar
    if (auto* sprite = needle->getComponent<SpriteRenderer>()) {
        // The sprite's size is the bar's own rectangle; the container's stretch makes it the
        // drawn length, so the sprite keeps that size and is drawn at (pinWidth, pinHeight).
        parts.pinWidth = sprite->size.x * stretch.x;
        parts.pinHeight = sprite->size.y;
        // With a 1 by 0.26 sprite and a stretch of 3, pinWidth is 3 and the local size stays 1.
        sprite->size = {parts.pinWidth / stretch.x, parts.pinHeight};
    }
    if (auto* box = needle->getComponent<BoxCollider2D>()) {
        parts.pinCollider = box;
        box->setSize({parts.pinWidth / stretch.x, parts.pinHeight});
    }
    if (GameObject* tip = parts.pinTip.get()) {
        Vec2 s = tip->transform().localScale();
        tip->transform().setLocalScale({s.x / stretch.x, s.y / stretch.y});
        if (GameObject* edge = parts.edgePoint.get())
            tip->transform().setPosition(edge->transform().position());
    }
    return parts;
}

void PinParts::tintAll(GameObject& pin, float r, float g, float b, float a) {
    for (SpriteRenderer* sprite : pin.getComponentsInChildren<SpriteRenderer>(true))
        sprite->color = {r, g, b, a};
}
