#pragma once

#include "engine/Component.hpp"
#include "engine/Routine.hpp"

// On a piece of burned wood: half a second after it starts, its polygon collider goes, so the
// piece falls through everything.
class RemoveColliderAfterDelay : public Component {
  public:
    static constexpr float kDelay = 0.5f;

    void start() override;

  private:
    Routine removeLater();
};
