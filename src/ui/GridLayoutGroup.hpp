#pragma once

#include "engine/Component.hpp"
#include "engine/Vec2.hpp"
#include "ui/TextAnchor.hpp"

class RectTransform;

// Arranges the active children of its element in a grid of equal cells, row by row from the
// top left. It drives each child's anchors (top left), size (the cell) and position; the block
// of cells is placed in the element (less the padding) by childAlignment.
class GridLayoutGroup : public Component {
  public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100.0f, 100.0f};
    Vec2 spacing{0.0f, 0.0f};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    float paddingLeft = 0.0f;
    float paddingRight = 0.0f;
    float paddingTop = 0.0f;
    float paddingBottom = 0.0f;

    // Columns and rows for `childCount` children (at least one of each).
    int columnCount(int childCount);
    // See columnCount().
    int rowCount(int childCount);
    // Top-left corner of cell `index`, relative to the element's top-left corner.
    Vec2 cellOrigin(int index, int childCount);
    // The children the grid lays out, in sibling order.
    std::vector<RectTransform*> layoutChildren() const;

    // Sets a child's anchors, size and position for its cell, the grid's element being
    // `ownSize` (called from the child's layout, the grid's element already placed).
    void placeChild(RectTransform& child, Vec2 ownSize);

  private:
    Vec2 ownSize() const;
    int columnsIn(Vec2 size, int childCount) const;
    int rowsIn(Vec2 size, int childCount) const;
    Vec2 cellOriginIn(Vec2 size, int index, int childCount) const;
};
