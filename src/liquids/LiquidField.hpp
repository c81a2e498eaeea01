#pragma once

#include <span>
#include <vector>

#include "engine/Vec2.hpp"
#include "render/RectF.hpp"

// One liquid's drops as a smooth body on a coarse grid of square cells (row 0 at the top). Each
// drop adds a soft round bump (a Gaussian) to a density, and the body is where the density passes
// a threshold: neighbouring drops merge into one surface without seams or scallops, the way
// metaballs do, and an even crowd of drops shows no pattern of its own. For shading, every cell
// also knows how far it is from the surface and, inside, how deep it lies below the surface
// above it and which way the surface nearby faces.
class LiquidField {
  public:
    // A drop is one bump, or `parts` smaller ones spread around its centre (a drop stretched
    // with its speed: two side by side; a puff of steam: several drifting apart).
    struct Drop {
        Vec2 center;
        float weight = 1.0f;  // 1 for a whole drop; a shrinking one weighs less
        float spread = 0.0f;  // distance of the parts from the centre, world units
        int parts = 2;
        float angle = 0.0f;   // radians, of the first part (0: to the right)
        bool inLine = false;  // the parts lie evenly along a line through the centre at `angle`

        // A drop stretched sideways by `grown` on each side: two side by side, weighed so that
        // together they are as dense in the middle as one (so it widens without swelling). The
        // stretch is capped at one bump radius, `sigma`.
        static Drop stretched(Vec2 center, float grown, float sigma);
        // A fast drop drawn as a streak `trail` long on each side along its `velocity`, in
        // parts no further apart than a bump's radius and each heavy enough that a line of them
        // passes the surface: a thin stream of drops becomes one ribbon, not a string of beads.
        static Drop streak(Vec2 center, Vec2 velocity, float trail, float sigma);
        static constexpr int kMaxStreakParts = 8;
        static constexpr float kStreakPartWeight = 0.45f;
    };
    // In world units.
    struct Shape {
        float cell = 0.04f;         // side of a cell
        float sigma = 0.15f;        // radius of a drop's bump
        float threshold = 0.55f;    // density at the surface (a lone drop's bump peaks at 1)
        float reach = 0.3f;         // how far past a drop's centre the picture may show
        bool surface = true;        // work out distances near the surface, depths and facing
        bool deepDistance = false;  // carry distances deep into the body (else only near the surface)
    };

    // Builds the field of `drops` over the part of `visible` (world) they reach, with the grid's
    // corners on multiples of the cell size so that the surface does not swim as the grid moves.
    // False when nothing of them is visible.
    bool build(std::span<const Drop> drops, const RectF& visible, const Shape& shape);

    // The grid's size in cells, and a cell's side in world units.
    int width() const { return width_; }
    int height() const { return height_; }
    float cell() const { return shape_.cell; }
    const Shape& shape() const { return shape_; }
    // The world rectangle the grid covers (x, y: its lower left corner).
    RectF worldRect() const;
    // The world position of a cell's centre.
    Vec2 worldOf(float x, float y) const;

    // The summed bumps at a cell; the surface lies at the shape's threshold.
    float density(int x, int y) const { return density_[at(x, y)]; }
    // Signed distance to the surface, in cells: > 0 inside the body. Without `deepDistance` it is
    // only good to a few cells from the surface and merely large further in.
    float distance(int x, int y) const { return distance_[at(x, y)]; }
    // Inside the body, cells down from the surface above it in this column; < 0 outside.
    float depth(int x, int y) const { return depth_[at(x, y)]; }
    // Inside the body, how far it reaches down in this column from the surface above, in cells:
    // a drop is thin, a pool thick.
    float thickness(int x, int y) const { return thickness_[at(x, y)]; }
    // The depth averaged along the row, for shading that should not follow every ripple.
    float smoothDepth(int x, int y) const { return smoothDepth_[at(x, y)]; }
    // The upward part of the surface's outward normal at the cell: 1 where it faces up.
    float facing(int x, int y) const { return facing_[at(x, y)]; }
    // The row (with its fraction) of the topmost surface in a column; < 0 when there is none.
    float topOf(int x) const { return columnTop_[static_cast<size_t>(x)]; }

    static constexpr float kFar = 64.0f;  // distances are capped here, in cells

  private:
    size_t at(int x, int y) const {
        return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
    }
    void splat(std::span<const Drop> drops);
    void blur();
    void findSurface();
    void measureDistances();
    void measureDepths();
    void smoothDepths();

    Shape shape_;
    int width_ = 0, height_ = 0;
    int pad_ = 0;           // cells of density kept around the grid for the bumps' tails
    float left_ = 0.0f;     // world x of the grid's left edge
    float topEdge_ = 0.0f;  // world y of the grid's top edge
    std::vector<float> kernel_;
    std::vector<float> mass_;  // splatted drops on the padded grid
    std::vector<float> rows_;  // after the horizontal pass: padded rows, grid columns
    std::vector<float> density_, distance_, depth_, thickness_, smoothDepth_, facing_, columnTop_;
    std::vector<float> sweep_;  // distances with a border, while they are measured
};
