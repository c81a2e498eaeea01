#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

class GirlScript;

// On the heroine's face: the face is a trigger on a body of its own (see GirlScript), so its
// overlaps are told to her here, as those of her other trigger areas reach her directly.
class GirlFaceSensor : public Component {
  public:
    void awake() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

  private:
    Ref<GirlScript> girl_;
};
