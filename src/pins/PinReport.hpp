#pragma once

#include <nlohmann/json.hpp>

class Scene;

// The run report's "pins": every draggable pin of the scene, in creation order, with its kind,
// whether it is held or removed, where it stands and which static bodies lay over its head when
// the level started.
class PinReport {
  public:
    // The section as described above.
    static nlohmann::json section(const Scene& scene);
};
