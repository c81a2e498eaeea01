#pragma once

class LevelTemplates;

// The level furniture level files place: "Wall" (an immovable stone block, tag "NotMovable"),
// "Ground" (a floor of earth and grass, tag "ground"), the tutorial "Hint" bubble, and the
// tap-to-pick stand-in "TapFruit" for levels that need no heroine.
class FurnitureTemplates {
  public:
    static void registerAll(LevelTemplates& templates);

    static constexpr int kFurnitureOrder = 10;
    static constexpr int kPropOrder = 30;
    static constexpr int kHintOrder = 90;
};
