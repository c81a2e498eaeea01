#pragma once

#include "engine/Component.hpp"
#include "liquids/DynamicParticle.hpp"
#include "render/RectF.hpp"

// A body of liquid placed by a level: when it wakes it fills the rectangle `fill` ((x, y) its
// lower-left corner, world units) with drops of `state`, `spacing` apart on a grid centred in it
// (every other row shifted a little, so that the columns do not stand stacked), at least one
// row and one column however small the rectangle.
class DropFill : public Component {
  public:
    static constexpr float kMinSpacing = 0.24f;  // drops just touching (the body is 0.12 across each way)

    DynamicParticle::STATES state = DynamicParticle::STATES::WATER;
    RectF fill{};
    float spacing = 0.26f;

    // How many drops the fill makes (counted before any is made, so a level can be held to a
    // limit); a double, since a careless fill could reach past any int.
    double dropCount() const;

    void awake() override;

  private:
    int columns() const;
    int rows() const;
};
