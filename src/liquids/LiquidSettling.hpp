#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Vec2.hpp"

class DynamicParticle;

// Liquid lies level: a drop of water or lava that has come to rest balanced on top of another
// (one straight above the other, as drops that slid down a wall stand) is nudged off to the side
// it leans to, or, balanced exactly, to one side and then the other, so that no one-drop-wide
// column stands against a wall. Drops resting in the hollow between two below are left alone:
// that is how a pool packs. It rides on the scene's liquid renderer object and looks at every
// slow drop once a frame, through a grid of the drops, so its cost grows with the drops alone.
class LiquidSettling : public Component {
  public:
    static constexpr float kRestSpeed = 1.0f;  // units a second: slower counts as at rest
    static constexpr float kBalanced = 0.35f;  // of a drop's radius: further off centre slides by itself
    static constexpr float kNudge = 0.3f;      // units a second, added sideways each frame

    void update() override;

    // The sideways nudge (-1, 0 or +1) for a drop at `self` resting on one at `below`, in the
    // frame numbered `frame`.
    static int nudgeOf(Vec2 self, Vec2 below, int64_t frame);

  private:
    struct Slow {
        DynamicParticle* drop;
        Vec2 at;
    };
    static uint64_t keyOf(int x, int y) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
    }
    void gatherSlowDrops();
    const Slow* restingOn(const Slow& self) const;

    std::vector<Slow> slow_;
    std::unordered_map<uint64_t, std::vector<size_t>> grid_;
};
