/*
 * Computes a grid cell by cell, with nothing cached. placeChild() finds the child's index among
 * the laid-out children, and cellOriginIn() turns it into a corner from the column and row counts.
 * The public queries measure the element themselves, while placeChild() takes the size from its
 * caller.
 */
#include "ui/GridLayoutGroup.hpp"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.hpp"
#include "ui/RectTransform.hpp"

namespace {
// Keeps an exact fit (three 100 px cells in 300 px) from losing a column to rounding.
constexpr float kFitTolerance = 0.001f;

// n cells need n * cell + (n - 1) * gap, so the gap is added once to the space: 320 px with 100 px
// cells and gaps of 10 gives 330 / 110 = 3. Too little space still gives one cell.
int cellsThatFit(float space, float cell, float gap) {
    if (cell + gap <= 0.0f) return 1;
    return std::max(1, static_cast<int>(std::floor((space + gap) / (cell + gap) + kFitTolerance)));
}

// Rounds up: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
int ceilDiv(int a, int b) {
    return b > 0 ? (a + b - 1) / b : a;
}
}  // namespace

std::vector<RectTransform*> GridLayoutGroup::layoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* child : transform().children()) {
        GameObject& o = child->gameObject();
        if (!o.activeSelf() || o.isDestroyMarked()) continue;
        if (RectTransform* rt = o.getComponent<RectTransform>()) out.push_back(rt);
    }
    return out;
}

Vec2 GridLayoutGroup::ownSize() const {
    RectTransform* rt = gameObject().getComponent<RectTransform>();
    return rt ? rt->size() : Vec2{};
}

int GridLayoutGroup::columnCount(int childCount) {
    return columnsIn(ownSize(), childCount);
}

int GridLayoutGroup::rowCount(int childCount) {
    return rowsIn(ownSize(), childCount);
}

Vec2 GridLayoutGroup::cellOrigin(int index, int childCount) {
    return cellOriginIn(ownSize(), index, childCount);
}

// Only a fixed row count makes the columns depend on the children: 7 children in 3 rows take 3
// columns.
int GridLayoutGroup::columnsIn(Vec2 size, int childCount) const {
    int n = std::max(1, childCount);
    switch (constraint) {
        case Constraint::FixedColumnCount:
            return std::max(1, constraintCount);
        case Constraint::FixedRowCount:
            return std::max(1, ceilDiv(n, std::max(1, constraintCount)));
        case Constraint::Flexible:
            break;
    }
    return cellsThatFit(size.x - paddingLeft - paddingRight, cellSize.x, spacing.x);
}

int GridLayoutGroup::rowsIn(Vec2 size, int childCount) const {
    if (constraint == Constraint::FixedRowCount) return std::max(1, constraintCount);
    return std::max(1, ceilDiv(std::max(1, childCount), columnsIn(size, childCount)));
}

Vec2 GridLayoutGroup::cellOriginIn(Vec2 size, int index, int childCount) const {
    int columns = columnsIn(size, childCount);
    int rows = rowsIn(size, childCount);
    // The block is as wide as the cells actually used, then aligned in the free space.
    int usedColumns = std::clamp(childCount, 1, columns);
    // Can be less than `rows`: 4 children with 3 fixed rows get 2 columns and fill 2 rows, and the
    // block is aligned as 2 rows high.
    int usedRows = std::clamp(ceilDiv(childCount, columns), 1, rows);
    Vec2 block{usedColumns * cellSize.x + (usedColumns - 1) * spacing.x,
               usedRows * cellSize.y + (usedRows - 1) * spacing.y};
    Vec2 inner = size - Vec2{paddingLeft + paddingRight, paddingTop + paddingBottom};
    Vec2 align = alignmentFraction(childAlignment);
    // With an alignment fraction of 0.5, two 100 px cells in 300 px start at 50. A block larger
    // than the space makes the difference negative and sticks out on both sides.
    Vec2 start{paddingLeft + (inner.x - block.x) * align.x, paddingTop + (inner.y - block.y) * align.y};
    int column = index % columns;
    int row = index / columns;
    return start + Vec2{column * (cellSize.x + spacing.x), row * (cellSize.y + spacing.y)};
}

void GridLayoutGroup::placeChild(RectTransform& child, Vec2 size) {
    std::vector<RectTransform*> children = layoutChildren();
    auto it = std::find(children.begin(), children.end(), &child);
    // An inactive or destroyed child has no cell and keeps its layout.
    if (it == children.end()) return;
    int index = static_cast<int>(it - children.begin());
    Vec2 origin = cellOriginIn(size, index, static_cast<int>(children.size()));
    // Anchored at the top left, the position is that of the pivot: a pivot of 0.5 in a 100 px cell
    // adds 50 to the corner.
    Vec2 anchoredPosition = origin + Vec2{child.pivot.x * cellSize.x, child.pivot.y * cellSize.y};
    // Only write what changed, so that the child's layout sees a steady state.
    if (child.anchorMin != Vec2{} || child.anchorMax != Vec2{}) child.anchorMin = child.anchorMax = Vec2{};
    if (child.sizeDelta != cellSize) child.sizeDelta = cellSize;
    if (child.anchoredPosition != anchoredPosition) child.anchoredPosition = anchoredPosition;
}
