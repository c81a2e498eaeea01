#pragma once

#include <array>
#include <cstddef>
#include <vector>

class DynamicParticle;
class Scene;

// The live drops, for the liquid renderer and the run report: every enabled DynamicParticle,
// in a stable order (a drop that goes hands its slot to the last one), so both are the same in
// every run. Each scene with drops gets one liquid renderer object the first time a drop of it
// enters the list.
class DropRegistry {
  public:
    static void add(DynamicParticle& drop);
    static void remove(DynamicParticle& drop);
    static const std::vector<DynamicParticle*>& drops();
    // Live drops of a scene by state value (WATER, GAS, LAVA); NONE drops do not live.
    static std::array<int, 3> countByState(const Scene& scene);

  private:
    static std::vector<DynamicParticle*>& list();
    static void ensureRenderer(Scene& scene);
};
