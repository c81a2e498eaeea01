#pragma once

class GameObject;
class Rigidbody2D;

// Drops a pin out of play: it may fall and turn (only its x is held), falls through everything
// (its bars and capsules are switched off; the grab circle stays) and stops counting as a pin.
class PinRemoval {
  public:
    // `body` is the pin's rigid body, when it has one.
    static void removeFromGame(GameObject& pin, Rigidbody2D* body);
};
