/*
 * Moves the content sideways under one driver at a time: the finger while dragging_, a timed glide
 * while gliding_, otherwise spring-back or coasting on velocity_. The drag handlers and goToPage()
 * set up that state or move the content at once, and lateUpdate() carries it on frame by frame. An
 * offset is the content's left edge less the view's, so it runs from 0 at the left end down to
 * minOffset() at the right end. It is read back from the layout each time, not stored.
 */
#include "ui/ScrollRect.hpp"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.hpp"
#include "engine/Time.hpp"
#include "ui/RectTransform.hpp"

namespace {
constexpr float kStopSpeed = 1.0f;  // canvas pixels per second

// Eases in and out: 0.25 gives about 0.16 and 0.5 gives 0.5. Input above 1 counts as 1, so a long
// last frame cannot overshoot.
float smoothstep(float t) {
    float c = std::clamp(t, 0.0f, 1.0f);
    return c * c * (3.0f - 2.0f * c);
}
}  // namespace

RectTransform* ScrollRect::view() const {
    if (RectTransform* v = viewport.get()) return v;
    return gameObject().getComponent<RectTransform>();
}

float ScrollRect::pageSize() {
    if (pageWidth > 0.0f) return pageWidth;
    RectTransform* v = view();
    // The floor of 1 keeps divisions by the page size away from zero when the view has no width.
    return v ? std::max(1.0f, v->rect().w) : 1.0f;
}

float ScrollRect::contentOffset() {
    RectTransform* c = content.get();
    RectTransform* v = view();
    if (!c || !v) return 0.0f;
    return c->rect().x - v->rect().x;
}

float ScrollRect::minOffset() {
    RectTransform* c = content.get();
    RectTransform* v = view();
    if (!c || !v) return 0.0f;
    // Content 1000 wide in a 300 wide view gives -700; content that fits gives 0 and has nowhere
    // to scroll.
    return std::min(0.0f, v->rect().w - c->rect().w);
}

float ScrollRect::scrollOffset() {
    return -contentOffset();
}

float ScrollRect::horizontalNormalizedPosition() {
    const float range = minOffset();
    // An offset of -350 in a range of -700 gives 0.5; the clamp hides any rubber-band overshoot.
    return range < 0.0f ? std::clamp(contentOffset() / range, 0.0f, 1.0f) : 0.0f;
}

void ScrollRect::setHorizontalNormalizedPosition(float position) {
    gliding_ = false;
    velocity_ = 0.0f;
    setContentOffset(minOffset() * std::clamp(position, 0.0f, 1.0f));
}

void ScrollRect::setContentOffset(float offset) {
    RectTransform* c = content.get();
    if (!c) return;
    float shift = offset - contentOffset();
    // Shifts from the present place, so the content's anchors and pivot need not be known.
    if (shift != 0.0f) c->setAnchoredPosition(c->anchoredPosition + Vec2{shift, 0.0f});
}

int ScrollRect::pageCount() {
    RectTransform* c = content.get();
    if (!c) return 1;
    // The 0.01 absorbs rounding: 900.5 of content on pages of 300 counts as 3 pages, not 4.
    return std::max(1, static_cast<int>(std::ceil(c->rect().w / pageSize() - 0.01f)));
}

float ScrollRect::offsetOfPage(int page) {
    // The last page may be a partial one: 1000 of content in a 300 wide view has 4 pages, and page
    // 3 stops at -700 instead of -900.
    return std::clamp(-page * pageSize(), minOffset(), 0.0f);
}

float ScrollRect::rubberBand(float offset) {
    // Past an end the content follows the finger ever more stiffly.
    float lo = minOffset(), hi = 0.0f;
    if (offset >= lo && offset <= hi) return offset;
    float viewWidth = pageSize();
    float over = offset > hi ? offset - hi : offset - lo;
    // Pulling 100 past the end with a page size of 300 moves the content about 46. The give nears
    // one page size but does not reach it.
    float give = (1.0f - 1.0f / (std::fabs(over) * 0.55f / viewWidth + 1.0f)) * viewWidth;
    return (offset > hi ? hi : lo) + std::copysign(give, over);
}

void ScrollRect::glideTo(float offset) {
    gliding_ = true;
    // Starting from the present offset lets a new glide take over from a running one without a
    // jump.
    glideFrom_ = contentOffset();
    glideTo_ = offset;
    glideT_ = 0.0f;
    velocity_ = 0.0f;
}

void ScrollRect::goToPage(int page, bool animate) {
    int target = std::clamp(page, 0, pageCount() - 1);
    if (animate)
        glideTo(offsetOfPage(target));
    else {
        gliding_ = false;
        setContentOffset(offsetOfPage(target));
    }
    // Listeners hear the new page when a glide starts, not when it arrives; settling back on the
    // same page raises nothing.
    if (target != page_) {
        page_ = target;
        onPageChanged.invoke(page_);
    }
}

void ScrollRect::onBeginDrag(const PointerEvent& e) {
    dragging_ = true;
    gliding_ = false;
    velocity_ = 0.0f;
    // Measured from the press, so the content keeps to the finger from the first pixel on.
    dragStartX_ = e.pressPosition.x;
    // Each drag position is worked out from this fixed start, so the rubber band's resistance does
    // not build up from event to event.
    dragStartOffset_ = contentOffset();
}

void ScrollRect::onDrag(const PointerEvent& e) {
    if (!dragging_) return;
    float before = contentOffset();
    setContentOffset(rubberBand(dragStartOffset_ + (e.position.x - dragStartX_)));
    float dt = Time::unscaledDeltaTime();
    if (dt > 0.0f) {
        float speed = (contentOffset() - before) / dt;
        // Smooths the speed so one jerky event does not decide the flick: a dt of 0.02 takes in a
        // fifth of the new speed, and 0.1 or more replaces it.
        velocity_ += (speed - velocity_) * std::min(1.0f, dt * 10.0f);
    }
}

void ScrollRect::onEndDrag(const PointerEvent& e) {
    if (!dragging_) return;
    dragging_ = false;
    if (!paging) {
        // With inertia the measured speed stays for lateUpdate() to coast on.
        if (!inertia) velocity_ = 0.0f;
        return;
    }
    float swipe = (dragStartX_ - e.position.x) / pageSize();  // positive: towards the next page
    // Counts from the page where the drag began, so a swipe turns one page at most: a start offset
    // of -600 with pages of 300 gives 2.
    int rest = std::clamp(static_cast<int>(std::lround(-dragStartOffset_ / pageSize())), 0, pageCount() - 1);
    int target = rest;
    if (swipe >= pageThreshold) target = rest + 1;
    if (swipe <= -pageThreshold) target = rest - 1;
    goToPage(target, true);
}

void ScrollRect::lateUpdate() {
    if (dragging_ || !content) return;
    float dt = Time::unscaledDeltaTime();
    if (gliding_) {
        // glideT_ is the share of the glide completed; a snapSeconds of 0 finishes it in one frame
        // without dividing by zero.
        glideT_ += snapSeconds > 0.0f ? dt / snapSeconds : 1.0f;
        setContentOffset(glideFrom_ + (glideTo_ - glideFrom_) * smoothstep(glideT_));
        if (glideT_ >= 1.0f) gliding_ = false;
        return;
    }
    float offset = contentOffset();
    float lo = minOffset(), hi = 0.0f;
    if (offset > hi || offset < lo) {
        // Spring back inside the bounds.
        float bound = offset > hi ? hi : lo;
        // A dt of 0.02 with an elasticity of 0.1 closes a fifth of the gap. The half-pixel snap
        // below ends an approach that would otherwise only keep shrinking.
        float k = elasticity > 0.0f ? std::min(1.0f, dt / elasticity) : 1.0f;
        float next = offset + (bound - offset) * k;
        if (std::fabs(next - bound) < 0.5f) next = bound;
        setContentOffset(next);
        velocity_ = 0.0f;
        return;
    }
    if (std::fabs(velocity_) < kStopSpeed) {
        velocity_ = 0.0f;
        return;
    }
    // Coasting may overrun an end by a tenth of a page, and the spring-back above returns it on
    // the next frames.
    setContentOffset(std::clamp(offset + velocity_ * dt, lo - pageSize() * 0.1f, hi + pageSize() * 0.1f));
    // Raising to dt makes the slowdown independent of frame rate: at 0.135, a speed of 1000 falls
    // to 135 after a second, however many frames that took.
    velocity_ *= std::pow(decelerationRate, dt);
}

void ScrollRect::onDisable() {
    // With this cleared, later onDrag() and onEndDrag() calls for the same touch return at once.
    // The page and the content's place are kept.
    dragging_ = false;
    gliding_ = false;
    velocity_ = 0.0f;
}
