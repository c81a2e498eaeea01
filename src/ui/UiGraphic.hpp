#pragma once

class Painter;
class RectTransform;

// Something the UI renderer draws for an element: an image, a text, a slider. Implemented by
// components next to the element's RectTransform. The renderer calls draw() with the painter's
// transform set to the element's own coordinates (origin at the pivot, unscaled: the element
// fills rt.localRect()), then draws the children, then drawAfterChildren().
class UiGraphic {
  public:
    virtual ~UiGraphic() = default;

    // Whether touches on this graphic reach the UI (and are kept from the world below).
    bool raycastTarget = true;

    // Draws the element in its own coordinates; drawAfterChildren() then draws over its children.
    virtual void draw(Painter& painter, RectTransform& rt) = 0;
    virtual void drawAfterChildren(Painter&, RectTransform&) {}
};
