#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "ui/DragHandler.hpp"
#include "ui/UiEvent.hpp"

class RectTransform;

// A horizontal scroll view: dragging on it moves `content` inside `viewport` (its own element
// when unset), held within the content's bounds with a rubber band at the ends. Without paging
// the content coasts on after a flick; with paging it settles on whole pages of pageWidth
// (the viewport's width when 0), turning a page when the swipe covered pageThreshold of one.
// It runs on real time, so it scrolls while the game is paused.
class ScrollRect : public Component, public DragHandler {
  public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool paging = false;
    float pageWidth = 0.0f;
    float pageThreshold = 0.2f;
    float snapSeconds = 0.3f;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed kept after one second
    float elasticity = 0.1f;          // seconds to spring back inside the bounds
    UiEvent<int> onPageChanged;       // the new page, from 0

    int currentPage() const { return page_; }
    // Pages of the content, at least 1.
    int pageCount();
    // Glides (or jumps) to the page, clamped to those there are.
    void goToPage(int page, bool animate = true);
    void nextPage() { goToPage(page_ + 1); }
    void previousPage() { goToPage(page_ - 1); }
    // How far the content is scrolled: 0 at its left end, growing to the right.
    float scrollOffset();
    // The scroll position as a share of the way the content can move: 0 at its left end, 1 at its
    // right end (0 when the content fits). Setting it stops any glide or coasting.
    float horizontalNormalizedPosition();
    void setHorizontalNormalizedPosition(float position);
    bool isDragging() const { return dragging_; }
    // The content's speed in canvas pixels a second, while it is dragged or coasting.
    float velocity() const { return velocity_; }

    void onBeginDrag(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onEndDrag(const PointerEvent& e) override;
    void lateUpdate() override;
    void onDisable() override;

  private:
    RectTransform* view() const;
    float pageSize();
    // The content's left edge relative to the viewport's, and the range it may take.
    float contentOffset();
    float minOffset();
    void setContentOffset(float offset);
    float offsetOfPage(int page);
    float rubberBand(float offset);
    void glideTo(float offset);

    bool dragging_ = false;
    float dragStartX_ = 0.0f;
    float dragStartOffset_ = 0.0f;
    float velocity_ = 0.0f;
    int page_ = 0;
    bool gliding_ = false;
    float glideFrom_ = 0.0f;
    float glideTo_ = 0.0f;
    float glideT_ = 0.0f;
};
