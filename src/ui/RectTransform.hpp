#pragma once

#include "engine/Component.hpp"
#include "engine/Vec2.hpp"
#include "render/Affine2.hpp"
#include "render/RectF.hpp"

class Canvas;

// The rectangle of a UI element, anchored in its parent's rectangle. Canvas pixels throughout:
// the 1080 x 1920 reference, origin at the top left, y down; anchors and the pivot run from
// (0, 0) at the top left to (1, 1) at the bottom right.
//
// The element's size is the parent's size times (anchorMax - anchorMin) plus sizeDelta; its
// pivot sits at anchoredPosition from the anchor reference point (the point between the anchors
// picked by the pivot). The object's Transform is kept in step: its local position is the pivot
// relative to the parent's pivot, so a UI object's world position is its pivot in canvas pixels
// and moving or re-parenting it by Transform (keeping the world pose or not) works as it does for
// any object. Transform scale and rotation scale and turn the element and its children about
// their pivots (positive angles turn clockwise on screen, the canvas being y down).
//
// Fields set directly are applied at the next layout pass (every frame, before input and drawing)
// or at once by any query below; the setters apply at once.
class RectTransform : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f, 0.0f};
    Vec2 sizeDelta{100.0f, 100.0f};

    // The setters place the element at once.
    void setAnchoredPosition(Vec2 p);
    void setSizeDelta(Vec2 s);
    void setAnchors(Vec2 min, Vec2 max);
    // Fills the parent, less `inset` pixels on every side.
    void stretchToParent(float inset = 0.0f);

    // The laid-out size, before any Transform scale.
    Vec2 size();
    // The laid-out rectangle in canvas pixels, placed at the pivot, before any Transform scale:
    // rect().w and rect().h are the element's width and height.
    RectF rect();
    // The rectangle as drawn and hit: the bounds of the element after the scale and rotation of
    // it and its parents.
    RectF screenRect();
    // The element's own coordinates: origin at the pivot, unscaled; and their map to the canvas.
    RectF localRect();
    Affine2 localToCanvas();
    // True when the canvas point falls on the element (rotation and scale taken into account).
    bool containsScreenPoint(Vec2 canvasPoint);

    // Places this element and every element above it now.
    void applyLayout();

    // The RectTransform of the parent object, null at a tree's root.
    RectTransform* parentRect() const;
    // The canvas this element is drawn on: the nearest Canvas at or above it.
    Canvas* canvas() const;

    void awake() override;
    void onEnable() override;

  private:
    friend class UiTree;
    // Places this element from its parent, which must already be placed.
    void placeSelf();
    // The size found by the last placement.
    Vec2 layoutSize() const { return placedSize_; }
    Vec2 anchorReference(Vec2 parentSize, Vec2 parentPivot) const;
    RectF localRectUnsynced() const;

    bool placed_ = false;
    Vec2 placedSize_{};
    Vec2 placedAnchored_{};
    Vec2 placedLocal_{};
};
