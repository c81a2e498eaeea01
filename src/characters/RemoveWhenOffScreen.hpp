#pragma once

#include "engine/Component.hpp"

// On a loose piece of a shattered object: once the piece has left the screen (it fell out of the
// level), it is removed, so that pieces falling through everything do not fall for ever.
class RemoveWhenOffScreen : public Component {
  public:
    void onBecameInvisible() override;
};
