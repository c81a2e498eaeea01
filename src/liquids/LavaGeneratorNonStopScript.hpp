#pragma once

#include <cstdint>
#include <limits>

#include "engine/Component.hpp"
#include "engine/Prefab.hpp"
#include "engine/Ref.hpp"
#include "engine/Vec2.hpp"

class LevelManagerScript;

// A source that never runs dry: every SPAWN_INTERVAL seconds a new copy of its template starts
// at the generator with a push, in every level state but a lost level.
class LavaGeneratorNonStopScript : public Component {
  public:
    enum class Side : int32_t { right = 0, left = 1, up = 2, down = 3, none = 4 };
    static constexpr float kPush = 100.0f;

    int i = -1;
    Prefab PE;
    float SPAWN_INTERVAL = 0.2f;
    float lastSpawnTime = std::numeric_limits<float>::lowest();
    Vec2 particleForce{100.0f, 0.0f};  // replaced at set-up from `side`
    Side side = Side::right;
    Ref<LevelManagerScript> levelManager;

    // The unit direction of a side (any other value counts as right).
    static Vec2 directionOf(Side side);

    void start() override;
    void update() override;
};
