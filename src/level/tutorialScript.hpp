#pragma once

#include "engine/Component.hpp"

// The tutorial hint of a level, on the object tagged "Hint": shown with the level notice and
// removed when the player closes the notice.
class tutorialScript : public Component {
  public:
    // Destroys the hint's object.
    void destoryTutorial();
};
