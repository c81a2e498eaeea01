#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/Routine.hpp"

class Rigidbody2D;

// One drop of liquid: a small physics body whose state decides its gravity, its physics layer,
// the picture shown and its per-frame behaviour. Water and lava fall and stretch with their
// speed; gas rises and shrinks away. Water touching lava puts it out and turns to steam.
//
// Other game code finds this component on an object tagged "DynamicParticle" and reads
// `currentState`; only the drop itself and the emitters change it (through SetState).
class DynamicParticle : public Component {
  public:
    // Shared by the whole game: characters and props compare against these numbers.
    enum class STATES : int32_t { WATER = 0, GAS = 1, LAVA = 2, NONE = 3 };

    // Designer-set (the drop template, a level file or an emitter sets them before awake).
    STATES currentState = STATES::NONE;
    Ref<GameObject> currentImage;
    std::array<Ref<GameObject>, 3> particleImages;  // [0] water, [1] gas, [2] lava
    float GAS_FLOATABILITY = 7.0f;
    float particleLifeTime = 3.0f;  // seconds; a gas drop lives half of it
    float startTime = 0.0f;         // game time of the last change of state

    // Applies a state's physics and picture at creation, without changing currentState.
    void init(STATES newState);
    // Changes the state (no effect when it is the current one); NONE destroys the drop.
    void SetState(STATES newState);
    // Seconds before a drop turns to gas (a gas drop lives half of it).
    void SetLifeTime(float time) { particleLifeTime = time; }
    // Waits `time` seconds of game time, then turns the drop into gas.
    Routine ExecuteAfterTime(float time);

    // Drop layer and tag names, as the collision table knows them.
    static const char* layerName(STATES state);
    // "WATER", "GAS" or "LAVA"; "NONE" for any other value.
    static const char* stateName(STATES state);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void onCollisionEnter(const Collision& collision) override;

  private:
    friend class DropRegistry;

    // Gravity scale and layer of a state; false for NONE (the drop is destroyed instead).
    bool applyStatePhysics(STATES state);
    void showImageOf(STATES state);
    void stretchWithSpeed();
    void riseAndShrink();

    Ref<Rigidbody2D> body_;
    size_t registryIndex_ = 0;  // slot in DropRegistry while enabled
};
