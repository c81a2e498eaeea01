#pragma once

#include <string>

#include "characters/PropArt.hpp"
#include "engine/Prefab.hpp"
#include "engine/Vec2.hpp"

class GameObject;

// The props as levels place them: fruit and the ring (tag "Fruit", loose bodies), wooden spikes
// (tag "spikes"), the boulder (tag "Boulder"), bones (tag "bones"), the bamboo springboard and
// the three woods (tag "NotMovable": pins stop at them), each with its script and its look.
class PropPrefabs {
  public:
    static constexpr int kSortingOrder = 35;
    static constexpr Vec2 kSpikesSize{2.0f, 0.6f};
    static constexpr float kBoulderRadius = 0.6f;
    static constexpr Vec2 kBambooSize{1.6f, 0.7f};
    static constexpr Vec2 kWoodSize{3.0f, 0.5f};
    static constexpr Vec2 kRaftSize{2.0f, 0.4f};
    static constexpr float kRaftMass = 1000.0f;

    // The props above; a fruit of the given kind.
    static Prefab fruit(const std::string& kind = "Apple");
    static Prefab ring();
    static Prefab spikes();
    static Prefab boulder();
    static Prefab bone();
    static Prefab bamboo();
    static Prefab wood(PropArt::Wood kind);
    // A plank raft that every drop hitting it kicks along its own up (boostUpOnLavaScript), heavy
    // enough that one kick is a hop; once no camera sees it, it is gone (selfdestory).
    static Prefab raft();

    // Sizes a level sets; call before the scene starts.
    static void setSpikesSize(GameObject& spikes, Vec2 size);
    // Spikes that fall under gravity instead of standing fixed.
    static void setFalling(GameObject& prop, bool falls);
    static void setBoulderRadius(GameObject& boulder, float radius);
    // A block's picture and box; a larger block breaks into more prepared pieces.
    static void setBlockSize(GameObject& block, Vec2 size);
    // The mass of the prop's rigid body (0 without one).
    static void setMass(GameObject& prop, float mass);
    static float massOf(GameObject& prop);
    static void setFruitKind(GameObject& fruit, const std::string& kind);
};
