#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

class GameObject;

// The three stars of the top bar (the object named "StarDisplay"), all lit when the level opens;
// each star goes out as the play time passes its threshold.
class LevelStarDisplayScript : public Component {
  public:
    Ref<GameObject> star1;
    Ref<GameObject> star2;
    Ref<GameObject> star3;

    // 2 hides star3, 1 hides star2, 0 hides star1; any other count changes nothing.
    void setAmountOfStarsToShow(int starToShow);
};
