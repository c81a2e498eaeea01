/*
 * Checks where a grid layout puts its children, by comparing cell corners with positions worked
 * out by hand. The fixture builds one page with a grid and a chosen number of cells, and keeps
 * pointers to them for the tests. Every test has to call build before it reads the grid or a cell.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestScene.hpp"
#include "ui/GridLayoutGroup.hpp"
#include "ui/RectTransform.hpp"
#include "ui/UiFactory.hpp"

namespace {
class GridLayoutGroupTest : public ::testing::Test {
  protected:
    // A 700 x 500 grid at the canvas's top left with 200 x 100 cells, 50 x 20 apart.
    void build(int children, TextAnchor alignment = TextAnchor::UpperLeft,
               GridLayoutGroup::Constraint constraint = GridLayoutGroup::Constraint::Flexible,
               int count = 2) {
        // The lambda borrows build's arguments by reference; that works because ui.build loads the
        // scene, and so runs the lambda, before it returns.
        ui.build([&](Scene& scene) {
            GameObject& canvas = UiFactory::canvas(scene, "Canvas");
            GameObject& page = UiFactory::element(
                scene, "Page", canvas,
                {.anchor = {0, 0}, .position = {0, 0}, .size = {700, 500}, .pivot = {0, 0}});
            grid = &page.addComponent<GridLayoutGroup>();
            grid->cellSize = {200, 100};
            grid->spacing = {50, 20};
            grid->childAlignment = alignment;
            grid->constraint = constraint;
            grid->constraintCount = count;
            // Cells start at 10 x 10, so a cell found at 200 x 100 was sized by the grid.
            for (int i = 0; i < children; ++i)
                cells.push_back(UiFactory::element(scene, "Cell", page, {.size = {10, 10}})
                                    .getComponent<RectTransform>());
        });
    }
    Vec2 corner(int i) {
        RectF r = cells[i]->rect();
        return {r.x, r.y};
    }
    UiTestScene ui;
    GridLayoutGroup* grid = nullptr;
    std::vector<RectTransform*> cells;
};
}  // namespace

TEST_F(GridLayoutGroupTest, FillsRowsFromTheTopLeft) {
    // Three cells and two gaps need 3 * 200 + 2 * 50 = 700, exactly the page's width, so an exact
    // fit must still count as three columns.
    build(7);
    EXPECT_EQ(grid->columnCount(7), 3);
    EXPECT_EQ(grid->rowCount(7), 3);
    const std::pair<int, Vec2> expected[] = {
        {0, {0, 0}}, {1, {250, 0}}, {2, {500, 0}}, {3, {0, 120}}, {6, {0, 240}}};
    for (auto [i, at] : expected) {
        EXPECT_EQ(corner(i), at) << "cell " << i;
        EXPECT_EQ(cells[i]->rect().size(), Vec2(200, 100)) << "cells take the cell size";
    }
}

TEST_F(GridLayoutGroupTest, CentresTheUsedBlock) {
    build(2, TextAnchor::MiddleCenter);
    // Two cells and their gap are 450 wide and 100 high in 700 x 500.
    EXPECT_EQ(corner(0), Vec2(125, 200));
    EXPECT_EQ(corner(1), Vec2(375, 200));
}

TEST_F(GridLayoutGroupTest, AFixedColumnCountWrapsEarlierAndInactiveChildrenLeaveNoGap) {
    build(5, TextAnchor::UpperLeft, GridLayoutGroup::Constraint::FixedColumnCount, 2);
    EXPECT_EQ(corner(4), Vec2(0, 240));
    cells[1]->gameObject().setActive(false);
    // No frame runs after the cell is turned off, so rect() itself must give the new layout. Cells
    // 0, 2, 3, 4 now fill the slots, which puts cell 4 in row 1, column 1.
    EXPECT_EQ(corner(2), Vec2(250, 0));
    EXPECT_EQ(corner(4), Vec2(250, 120));
}
