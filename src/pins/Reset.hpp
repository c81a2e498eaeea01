#pragma once

#include "engine/Component.hpp"

// Development aid: the R key loads the current scene again, directly (not through the loader).
class Reset : public Component {
  public:
    static constexpr const char* kKey = "R";
    void update() override;
};
