// The handles of a selected object: where each sits and what dragging it sets.
#include <gtest/gtest.h>

#include "level/LevelTemplates.hpp"
#include "scenes/GameLevelTemplates.hpp"
#include "scenes/LevelEditHandles.hpp"

namespace {
using nlohmann::json;

// The name must be registered, since the result of find() is dereferenced unchecked.
const LevelTemplate& templateOf(const char* name) {
    return *GameLevelTemplates::get().find(name);
}

// Looks the handle up by name. A missing one fails the test but still returns a point, so the
// remaining checks run.
Vec2 handleAt(const json& object, const char* prefab, const std::string& name) {
    for (const auto& h : LevelEditHandles::of(object, templateOf(prefab)))
        if (h.name == name) return h.at;
    ADD_FAILURE() << "no handle " << name;
    return {};
}

// Drags with a grid of 0.1 units and angle steps of 5 degrees. The result is an object with just
// the one field the drag sets, or null when the drag is refused.
json drag(const json& object, const char* prefab, const std::string& handle, Vec2 to) {
    auto snap = [](Vec2 p) { return Vec2{std::round(p.x * 10) / 10, std::round(p.y * 10) / 10}; };
    auto change = LevelEditHandles::dragged(object, templateOf(prefab), handle, to, snap, 5.0);
    EXPECT_TRUE(change) << handle;
    return change ? json{{change->first, change->second}} : json();
}

TEST(LevelEditHandlesTest, EachHandleSitsOnWhatItSetsAndDraggingItSetsThat) {
    const json wall = {{"prefab", "Wall"}, {"position", {1, 2}}, {"size", {2, 1}}};
    // The size handle is the upper right corner, (1 + 2 / 2, 2 + 1 / 2), and the rotation handle
    // stands one unit above the top edge.
    EXPECT_EQ(handleAt(wall, "Wall", "size"), (Vec2{2, 2.5f}));
    EXPECT_EQ(handleAt(wall, "Wall", "rotation"), (Vec2{1, 3.5f}));
    // The centre stays put, so the size is twice the distance to it: 3.02 snaps to 3, and (3 - 1)
    // * 2 = 4 by (3 - 2) * 2 = 2.
    EXPECT_EQ(drag(wall, "Wall", "size", {3.02f, 3}), (json{{"size", {4, 2}}}));
    // From the centre the pointer is at (-1, 0.1). The angle counts from straight up, positive
    // towards the left.
    EXPECT_EQ(drag(wall, "Wall", "rotation", {0, 2.1f}), (json{{"rotation", 85.0}}))
        << "84.3 degrees, snapped to 5";

    const json pin = {{"prefab", "Pin"}, {"position", {0, 0}}, {"length", 3}, {"maxSpot", {2, 0}}};
    EXPECT_EQ(handleAt(pin, "Pin", "length"), (Vec2{-3, 0}));
    EXPECT_EQ(handleAt(pin, "Pin", "maxSpot"), (Vec2{2, 0}));
    // The pin reaches to the left of its position, and the 0.3 sideways adds nothing to the
    // length.
    EXPECT_FLOAT_EQ(drag(pin, "Pin", "length", {-4.04f, 0.3f})["length"].get<float>(), 4.0f);
    EXPECT_EQ(drag(pin, "Pin", "maxSpot", {2.52f, 1}), (json{{"maxSpot", {2.5, 1}}}));

    // A fill of points has one handle for each corner, numbered from 0. Dragging one returns the
    // whole list with only that corner changed.
    const json polygon = {{"prefab", "Drops"}, {"state", "WATER"}, {"fill", {{0, 0}, {2, 0}, {0, 2}}}};
    EXPECT_EQ(handleAt(polygon, "Drops", "fill/2"), (Vec2{0, 2}));
    EXPECT_EQ(drag(polygon, "Drops", "fill/1", {5, 5}), (json{{"fill", {{0, 0}, {5, 5}, {0, 2}}}}));
    // A fill of four numbers is a corner with a width and a height, and the far handle sets the
    // last two.
    const json rect = {{"prefab", "Drops"}, {"state", "WATER"}, {"fill", {0, 0, 1, 1}}};
    EXPECT_EQ(handleAt(rect, "Drops", "fill/far"), (Vec2{1, 1}));
    EXPECT_EQ(drag(rect, "Drops", "fill/far", {2, 3}), (json{{"fill", {0, 0, 2, 3}}}));
    EXPECT_FALSE(LevelEditHandles::dragged(
        rect, templateOf("Drops"), "rotation", {0, 0}, [](Vec2 p) { return p; }, 5.0))
        << "a fill takes no rotation";
}
}  // namespace
