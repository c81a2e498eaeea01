#pragma once

class LiquidField;
class Painter;

// The small moving lights of a body of water, a handful of shapes a frame however many drops:
// sparkles (little white stars just under the top surface, each flaring up and fading within
// about a second) and bubbles (small rings rising from the depth to the surface). Where and when
// each shows comes from the game time alone, so they wander as the water moves and a frame
// looks the same on every run.
class WaterDetails {
  public:
    static constexpr int kMaxSparkles = 6;
    static constexpr int kMaxBubbles = 6;

    // Draws the details of a water `field` (world coordinates) at game time `time`.
    static void draw(Painter& painter, const LiquidField& field, double time);

  private:
    static void drawSparkles(Painter& painter, const LiquidField& field, double time, const int* columns,
                             int count);
    static void drawBubbles(Painter& painter, const LiquidField& field, double time, const int* columns,
                            int count);
};
