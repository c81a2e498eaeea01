#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

class LevelManagerScript;

// A fruit picked with a tap, for levels that need no heroine: while the level is played, a touch
// that begins on it takes it, tells the level manager (the last fruit starts the win countdown)
// and removes it. It carries the tag "Fruit", so the manager counts it with the other fruit.
class TapFruitScript : public Component {
  public:
    enum class Kind { Apple, Pear, Cherry };

    Kind kind = Kind::Apple;   // its look
    float pickRadius = 0.75f;  // world units around the object's position

    void start() override;
    void update() override;

    // Takes the fruit as a tap would (once).
    void pick();
    bool picked() const { return picked_; }

  private:
    Ref<LevelManagerScript> levelManager_;
    bool picked_ = false;
};
