#pragma once

#include "ui/PointerEvent.hpp"

// Implemented by components that follow a finger dragged across their UI element (scroll views,
// sliders, the level pages). A drag begins once the touch has moved past the event system's
// threshold; from then on the handler gets every move and the end, wherever the finger goes.
//
//     class PageSwiper : public Component, public DragHandler { ... };
class DragHandler {
  public:
    virtual ~DragHandler() = default;
    virtual void onBeginDrag(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    virtual void onEndDrag(const PointerEvent&) {}
};
