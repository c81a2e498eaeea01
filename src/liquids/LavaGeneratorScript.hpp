#pragma once

#include "engine/Component.hpp"
#include "engine/Prefab.hpp"

// Keeps its trigger area topped up: every drop that flows out of it is replaced by one new copy
// of the template at the source.
class LavaGeneratorScript : public Component {
  public:
    int i = -1;  // horizontal offset of new copies, in steps of -0.1
    Prefab PE;

    void onTriggerExit(Collider& other) override;
};
