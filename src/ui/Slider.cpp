/*
 * Turns finger positions into values and values into a handle position. A canvas point becomes a
 * travel fraction from 0 to 1 and then a value, and the public setters meet in set(), which
 * clamps, drops repeats and notifies. Drawing goes the other way through normalizedValue(). Both
 * directions take the handle's ends from travelOf(), so touch and picture agree.
 */
#include "ui/Slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.hpp"
#include "render/Painter.hpp"
#include "ui/RectTransform.hpp"

namespace {
// The handle's centre runs between these points of the element's local rectangle.
struct Travel {
    float left;
    float right;
    float handleRadius;
};

// The ends lie half the height inside the rectangle, so the round handle does not stick out: 200
// by 40 at x 0 gives 20 to 180.
Travel travelOf(const RectF& r) {
    float radius = r.h * 0.5f;
    return {r.x + radius, r.right() - radius, radius};
}
}  // namespace

float Slider::clampValue(float v) const {
    // std::clamp needs the lower bound first, so a range given backwards is put in order here.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::set(float v, bool notify) {
    v = clampValue(v);
    // Compared after clamping and rounding, so a drag beyond an end, or within one whole step,
    // tells listeners nothing.
    if (v == value) return;
    value = v;
    if (notify) onValueChanged.invoke(value);
}

void Slider::setValue(float v) {
    set(v, true);
}

void Slider::setValueWithoutNotify(float v) {
    set(v, false);
}

bool Slider::mapped() const {
    // One function alone is not enough: the handle would then be drawn by one rule and dragged by
    // another.
    return valueAtTravel && travelOfValue;
}

float Slider::normalizedValue() const {
    if (mapped()) return std::clamp(travelOfValue(value), 0.0f, 1.0f);
    // An empty range would divide by zero, so the handle rests at the left end.
    if (maxValue == minValue) return 0.0f;
    // A backwards range works too: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25.
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

float Slider::valueAt(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    return clampValue(mapped() ? valueAtTravel(t) : minValue + (maxValue - minValue) * t);
}

void Slider::setNormalizedValue(float t) {
    setValue(valueAt(t));
}

float Slider::valueAtScreenPoint(Vec2 canvasPoint) {
    RectTransform* rt = gameObject().getComponent<RectTransform>();
    if (!rt) return value;
    RectF r = rt->localRect();
    Travel travel = travelOf(r);
    Vec2 local = transform().inverseTransformPoint(canvasPoint);
    float span = travel.right - travel.left;
    // An element no wider than it is high leaves the handle no room to travel, and takes the value
    // of the left end.
    return valueAt(span > 0.0f ? (local.x - travel.left) / span : 0.0f);
}

void Slider::follow(Vec2 canvasPoint) {
    // Asked again on each drag step, so a slider turned off under the finger stops following it.
    if (isInteractable()) setValue(valueAtScreenPoint(canvasPoint));
}

void Slider::onPointerDown(const PointerEvent& e) {
    Selectable::onPointerDown(e);
    follow(e.position);
}

void Slider::onDrag(const PointerEvent& e) {
    follow(e.position);
}

void Slider::draw(Painter& p, RectTransform& rt) {
    RectF r = rt.localRect();
    if (r.empty()) return;
    Travel travel = travelOf(r);
    float thickness = r.h * trackThickness;
    RectF track{r.x + travel.handleRadius * 0.35f, r.center().y - thickness * 0.5f,
                r.w - travel.handleRadius * 0.7f, thickness};
    float trackRadius = thickness * 0.5f;
    p.fillRoundedRect(track.translated({0.0f, 3.0f}), trackRadius, trackColor.darker(0.18f));
    p.fillRoundedRect(track, trackRadius, trackColor);

    float x = travel.left + (travel.right - travel.left) * normalizedValue();
    // At least as wide as it is thick, to keep the rounded ends whole: at height 40 and travel 0
    // the width would be 20 - 7 = 13, under the thickness of 13.6.
    RectF fill{track.x, track.y, std::max(thickness, x - track.x), thickness};
    p.fillGradientRoundedRect(fill, trackRadius, fillColor.lighter(0.2f), fillColor);

    Vec2 centre{x, r.center().y};
    float radius = travel.handleRadius * 0.92f;
    p.fillSoftCircle(centre + Vec2{0.0f, 6.0f}, radius, 10.0f, Colors::Shadow);
    p.fillCircle(centre, radius, handleColor.darker(0.12f));
    p.fillCircle(centre + Vec2{0.0f, -2.0f}, radius * 0.9f, handleColor);
    p.fillCircle(centre, radius * 0.34f, fillColor);
}
