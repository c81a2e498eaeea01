#pragma once

#include <nlohmann/json.hpp>

class Scene;

// The run report's "pins": every draggable pin of the scene, in creation order, with its kind,
// whether it is held or removed and where it stands.
class PinReport {
  public:
    static nlohmann::json section(const Scene& scene);
};
