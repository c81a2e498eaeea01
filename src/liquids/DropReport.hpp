#pragma once

#include <nlohmann/json.hpp>

class Scene;

// The run report's "drops": the live drops of the scene by state.
class DropReport {
  public:
    static nlohmann::json section(const Scene& scene);
};
