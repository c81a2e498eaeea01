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
    // The most drops a level holds at once: the ones placed from the start and the ones its
    // emitters make. An emitter waits while its scene is full, until drops go.
    static constexpr int kMaxLiveDrops = 3000;

    // Enabled drops join and leave the list themselves; the first of a scene adds its renderer.
    static void add(DynamicParticle& drop);
    static void remove(DynamicParticle& drop);
    // Every live drop of every scene, in the order described above.
    static const std::vector<DynamicParticle*>& drops();
    // Live drops of a scene by state value (WATER, GAS, LAVA); NONE drops do not live.
    static std::array<int, 3> countByState(const Scene& scene);
    // Whether `scene` holds fewer than kMaxLiveDrops live drops (an emitter may make one more).
    static bool hasRoomIn(const Scene& scene);

  private:
    static std::vector<DynamicParticle*>& list();
    static void ensureRenderer(Scene& scene);
};
