#pragma once

#include <string>

#include "engine/Component.hpp"

// Holds a character of the character gallery in one look: from its first frame on, its
// skeleton plays `animation` in a loop and wears `skin` (when set); `eaten` hides the figure
// and leaves the pile of bones instead.
class GalleryPose : public Component {
  public:
    std::string animation;
    std::string skin;
    bool eaten = false;

    void update() override;

  private:
    bool posed_ = false;
};
