/*
 * Places UI elements from their anchors, pivot and size, and keeps these fields and the object's
 * Transform in agreement in both directions. The size and rectangle queries first run
 * applyLayout(), which climbs to the topmost element and then calls placeSelf() downwards, since
 * each element reads its parent's placedSize_. placedAnchored_ and placedLocal_ remember the last
 * placement, which is how placeSelf() tells a changed field from a moved Transform.
 * localRectUnsynced() reads the stored size, so a layout has to come before it.
 */
#include "ui/RectTransform.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/GameObject.hpp"
#include "ui/Canvas.hpp"
#include "ui/GridLayoutGroup.hpp"

namespace {
Vec2 times(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

bool insideInclusive(const RectF& r, Vec2 p) {
    return p.x >= r.x && p.x <= r.right() && p.y >= r.y && p.y <= r.bottom();
}

// Null when the parent has no grid or the grid is inactive; the element's own fields then decide
// its place.
GridLayoutGroup* drivingGrid(const RectTransform& rt) {
    Transform* parent = rt.transform().parent();
    if (!parent) return nullptr;
    GridLayoutGroup* grid = parent->gameObject().getComponent<GridLayoutGroup>();
    return grid && grid->isActiveAndEnabled() ? grid : nullptr;
}
}  // namespace

void RectTransform::setAnchoredPosition(Vec2 p) {
    anchoredPosition = p;
    applyLayout();
}

void RectTransform::setSizeDelta(Vec2 s) {
    sizeDelta = s;
    applyLayout();
}

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
    applyLayout();
}

void RectTransform::stretchToParent(float inset) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    // The anchors already span the parent, so this is only the difference: an inset of 10 in a 300
    // wide parent gives -20 and a width of 280.
    sizeDelta = {-2.0f * inset, -2.0f * inset};
    anchoredPosition = {0.0f, 0.0f};
    applyLayout();
}

Vec2 RectTransform::size() {
    applyLayout();
    return layoutSize();
}

RectF RectTransform::rect() {
    applyLayout();
    Vec2 s = layoutSize();
    Vec2 p = transform().position();
    // A pivot at (540, 960), centred in a 200 x 100 element, gives a top left corner of (440,
    // 910).
    return {p.x - pivot.x * s.x, p.y - pivot.y * s.y, s.x, s.y};
}

RectF RectTransform::localRect() {
    applyLayout();
    return localRectUnsynced();
}

Affine2 RectTransform::localToCanvas() {
    applyLayout();
    const Transform& t = transform();
    return Affine2::pose(t.position(), t.rotation(), t.lossyScale());
}

RectF RectTransform::screenRect() {
    Affine2 m = localToCanvas();
    RectF r = localRectUnsynced();
    // All four corners are mapped because, once the element is turned, two opposite ones no longer
    // give its bounds.
    Vec2 corners[4] = {m.apply({r.x, r.y}), m.apply({r.right(), r.y}), m.apply({r.right(), r.bottom()}),
                       m.apply({r.x, r.bottom()})};
    return RectF::around(corners);
}

bool RectTransform::containsScreenPoint(Vec2 canvasPoint) {
    applyLayout();
    // The point is brought into the element's coordinates, so a turned element is hit on its real
    // outline and not on the larger screenRect().
    return insideInclusive(localRectUnsynced(), transform().inverseTransformPoint(canvasPoint));
}

RectTransform* RectTransform::parentRect() const {
    Transform* parent = transform().parent();
    return parent ? parent->gameObject().getComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
    return gameObject().getComponentInParent<Canvas>();
}

void RectTransform::awake() {
    applyLayout();
}

void RectTransform::onEnable() {
    applyLayout();
}

void RectTransform::applyLayout() {
    // Parents first: a child's place depends on its parent's size.
    constexpr size_t kUsualDepth = 24;
    // The first 24 levels need no heap allocation, which matters as each query runs this walk;
    // higher ancestors go into deep.
    std::array<RectTransform*, kUsualDepth> shallow;
    std::vector<RectTransform*> deep;
    size_t n = 0;
    for (RectTransform* rt = this; rt; rt = rt->parentRect()) {
        if (n < kUsualDepth)
            shallow[n] = rt;
        else
            deep.push_back(rt);
        ++n;
    }
    // Both lists were filled from the child up, so they are walked backwards, and deep, which
    // holds the levels nearest the root, goes first. With 26 levels it holds 2 and shallow 24.
    for (auto it = deep.rbegin(); it != deep.rend(); ++it) (*it)->placeSelf();
    for (size_t i = std::min(n, kUsualDepth); i-- > 0;) shallow[i]->placeSelf();
}

void RectTransform::placeSelf() {
    Transform& t = transform();
    if (gameObject().getComponent<Canvas>()) {
        // A canvas covers the whole reference screen, centred on it.
        pivot = {0.5f, 0.5f};
        placedSize_ = Canvas::referenceSize;
        Vec2 centre = Canvas::referenceSize * 0.5f;
        if (t.position() != centre) t.setPosition(centre);
        placed_ = true;
        placedAnchored_ = anchoredPosition;
        placedLocal_ = t.localPosition();
        return;
    }
    // An element without a UI parent is placed on the reference screen, origin at the top left.
    RectTransform* parent = parentRect();
    // Reads the stored size because size() would start another walk to the root at each level.
    Vec2 parentSize = parent ? parent->placedSize_ : Canvas::referenceSize;
    Vec2 parentPivot = parent ? parent->pivot : Vec2{0.0f, 0.0f};
    GridLayoutGroup* grid = drivingGrid(*this);
    // Has to run before the size and position are worked out, so that what the grid sets on this
    // element counts in the same pass.
    if (grid) grid->placeChild(*this, parentSize);
    // Anchors from 0 to 1 with a sizeDelta of -40 in a 300 wide parent give 260; with equal
    // anchors sizeDelta alone is the size.
    Vec2 s = times(parentSize, anchorMax - anchorMin) + sizeDelta;
    placedSize_ = {std::max(0.0f, s.x), std::max(0.0f, s.y)};

    const Vec2 reference = anchorReference(parentSize, parentPivot);
    const Vec2 local = t.localPosition();
    Vec2 wanted;
    // Tested first, so a changed field wins when the Transform has moved as well. A first
    // placement has no remembered pose to compare with and also goes by the fields.
    if (!placed_ || grid || anchoredPosition != placedAnchored_) {
        wanted = reference + anchoredPosition;  // the fields were set (or a layout group drives them)
    } else if (local != placedLocal_) {
        // With a reference of 150 and the Transform moved to 180, anchoredPosition becomes 30, and
        // the next pass arrives at 180 again.
        anchoredPosition = local - reference;  // the Transform was moved or re-parented keeping its pose
        wanted = local;
    } else {
        wanted = reference + anchoredPosition;  // the parent or the anchors changed: keep the offset
    }
    if (wanted != local) t.setLocalPosition(wanted);
    placed_ = true;
    placedAnchored_ = anchoredPosition;
    // Must match what the Transform now holds, or the next pass would take the difference for an
    // outside move.
    placedLocal_ = wanted;
}

// Stretched anchors and a pivot of 0.5 give an anchor of 0.5; in a 300 wide parent whose pivot is
// 0 the reference is 150, and with a parent pivot of 0.5 it is 0.
Vec2 RectTransform::anchorReference(Vec2 parentSize, Vec2 parentPivot) const {
    // In the parent's own coordinates, whose origin is its pivot.
    Vec2 anchor = anchorMin + times(anchorMax - anchorMin, pivot);
    return times(anchor - parentPivot, parentSize);
}

RectF RectTransform::localRectUnsynced() const {
    Vec2 s = layoutSize();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}
