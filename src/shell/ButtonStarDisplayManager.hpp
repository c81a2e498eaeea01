#pragma once

#include <vector>

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

class GameObject;

// The stars of a level button: each star object has the children "starImageOn" and
// "starImageOff"; lighting a star enables the first's image and disables the second's.
class ButtonStarDisplayManager : public Component {
  public:
    std::vector<Ref<GameObject>> starsArray;  // in display order

    // Lights the first `numOfOnStars` stars; the others are left as they are.
    void setAmountOfOnStarsToDisplay(int numOfOnStars);
    // How many stars show lit.
    int litStars() const;
};
