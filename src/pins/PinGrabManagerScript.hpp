#pragma once

#include "engine/Component.hpp"

// The scene-wide grab lock on the object tagged "pinmanager": while it is taken no other pin can
// be grabbed, so one finger never drags two pins at once.
class PinGrabManagerScript : public Component {
  public:
    bool isOccupied = false;

    // Takes the lock; always answers true (the pin that asks keeps the answer as its own flag).
    bool occupy();
    // Lets the lock go.
    void relase() { isOccupied = false; }
    bool getIsOccupied() const { return isOccupied; }
    // Closes the lock until the next relase(): for scene events that freeze the pins.
    void disablePinsMovments() { isOccupied = true; }
};
