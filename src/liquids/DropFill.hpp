#pragma once

#include <vector>

#include "engine/Component.hpp"
#include "level/LevelArea.hpp"
#include "liquids/DynamicParticle.hpp"
#include "render/RectF.hpp"

// A body of liquid placed by a level: when it wakes it fills the area `fill` (a rectangle, (x, y)
// its lower-left corner, or a polygon, world units) with drops of `state`, `spacing` apart on a
// grid (every other row shifted a little, so that the columns do not stand stacked). A rectangle
// gets the grid centred in it and at least one row and one column however small it is; a polygon
// gets the same grid over its bounds, keeping the drops that fall inside it, and one drop at the
// middle of its corners when none does.
class DropFill : public Component {
  public:
    static constexpr float kMinSpacing = 0.24f;  // drops just touching (the body is 0.12 across each way)

    DynamicParticle::STATES state = DynamicParticle::STATES::WATER;
    LevelArea fill{};
    float spacing = 0.26f;

    // How many drops the fill makes (counted before any is made, so a level can be held to a
    // limit); a double, since a careless fill could reach past any int.
    double dropCount() const;
    // Where the drops go.
    std::vector<Vec2> dropPlaces() const;

    void awake() override;

  private:
    double gridCount() const;
};
