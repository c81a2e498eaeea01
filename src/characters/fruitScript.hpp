#pragma once

#include "engine/Component.hpp"
#include "engine/Prefab.hpp"
#include "engine/Ref.hpp"
#include "engine/Vec2.hpp"

class Collider;
class Rigidbody2D;

// A piece of fruit (or the ring), the goal of the fruit levels. It falls like any loose object;
// once it comes into the heroine's fear area it flies straight into her hands, and touching her
// body collects it (PlayerGotFruit: the last one starts the win countdown). Lava, a boulder,
// spikes or the dinosaur destroy it in a puff of smoke, which loses the level. Tag "Fruit".
class fruitScript : public Component {
  public:
    static constexpr float kFlightSpeed = 3.0f;

    // Designer-set.
    bool ShouldBeMagnetize = true;
    Prefab smokePe;

    Ref<Rigidbody2D> rb;
    Ref<GameObject> girl;
    Prefab pullPE;
    Ref<GameObject> FlyPe;
    bool flyToGirl = false;
    float timeStamp = 0.0f;
    Vec2 girlDirection{};
    bool isPlayerGotMe = false;

    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;
    void onCollisionEnter(const Collision& collision) override;

  private:
    void collect();
    void destroySequence();
};
