#pragma once

#include "engine/Component.hpp"

// Makes a UI element pop in each time it is shown: it grows from small past its size and settles,
// in real time (the win screen's stars appear while the world is frozen).
class PopInEffect : public Component {
  public:
    float duration = 0.35f;  // real seconds
    float startScale = 0.2f;

    void onEnable() override;
    void update() override;

  private:
    float elapsed_ = 0.0f;
    bool running_ = false;
};
