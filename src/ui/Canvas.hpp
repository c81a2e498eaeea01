#pragma once

#include "engine/Component.hpp"
#include "engine/Vec2.hpp"

class RectTransform;

// The root of a UI tree: a screen-space overlay of the 1080 x 1920 reference drawn above the
// world. Canvases are drawn in increasing sortingOrder (equal orders in creation order), and
// within one canvas later children are drawn over earlier ones; input goes to the top-most.
// A canvas below another canvas is drawn and hit on its own, by its own sorting order.
class Canvas : public Component {
  public:
    static constexpr Vec2 referenceSize{1080.0f, 1920.0f};

    int sortingOrder = 0;

    // Adds the RectTransform when the object has none yet.
    void awake() override;
    // The canvas's own element, added when missing.
    RectTransform& rectTransform();
};
