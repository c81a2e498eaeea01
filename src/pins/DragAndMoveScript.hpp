#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Prefab.hpp"
#include "engine/Ref.hpp"
#include "engine/Vec2.hpp"
#include "pins/PinContacts.hpp"

class BoxCollider2D;
class Collider;
class LevelManagerScript;
class PinGrabManagerScript;
class SpriteRenderer;
struct Touch;

// The pin: the player puts a finger on its head and slides it along its line between where it
// rests at the start ("in") and its max spot ("out"). It moves one step per 1/60 s of play toward the end
// whose reference point is nearer the finger, stops when a contact blocks that way, shows with
// two arrows which ways are still open, and drops out of the level when an enemy touches it or,
// for a remove-on-max pin, once it is held at its max spot.
class DragAndMoveScript : public Component {
  public:
    enum class PinType : int32_t { Normal = 0, RemoveOnMax = 1, MoveSideWays = 2 };

    static constexpr float kSideWaysMaxSpeed = 3.0f;
    static constexpr float kBlockedDistance = 0.1f;
    static constexpr float kAtMaxSpot = 0.001f;

    // Designer-set.
    PinType pinType = PinType::Normal;
    float shakePrevention = 0.008f;  // dead band of the direction decision, world units
    float moveSpeed = 4.0f;          // replaced at set-up by the stored pin speed; /100 per 1/60 s
    Prefab hitPe;                    // hit effect placed where the pin strikes something
    Ref<GameObject> maxSpot;

    // Run-time state.
    Vec2 touchPosition{};
    Ref<Collider> col;
    bool moveAllowed = false;
    Vec2 startingPosition{};
    float pinWidth = 0.0f, pinHeight = 0.0f;
    bool IsMovingForward = false;  // true: the last step went toward the starting position
    bool blockForward = false;
    bool blockBackward = false;
    Ref<BoxCollider2D> pinCollider;
    Ref<PinGrabManagerScript> pinGrabManagerScript;
    bool isOccupeingGrabber = false;
    Ref<GameObject> needle, needleContainer, pinTip, edgePoint;
    int32_t triggerCount = 0;
    Ref<LevelManagerScript> levelManager;
    Ref<SpriteRenderer> topArrow, bottomArrow;
    bool isBlockedUp = false;
    bool isBlockedDown = true;
    Ref<GameObject> TopAngle, BottomAngle;

    // Drops the pin out of play at once (PinRemoval), the hold and the lock as they are.
    void removeFromGame();
    // Removed from the game with the hold ended and the lock let go (a finger may be on it).
    void dropOut();
    // Its head stands at its max spot.
    bool atMaxSpot() const;
    // Colours each arrow by whether the pin is blocked that way.
    void updateArrow();
    static float distanceBetweenTwoVectors(Vec2 a, Vec2 b) { return Vec2::distance(a, b); }

    // Dropped out of play (by an enemy or at its max spot); never restored.
    bool isRemoved() const { return removed_; }
    // The static bodies lying over its head when the level started (see PinTouch::staticCovers).
    const std::vector<std::string>& headCoveredBy() const { return headCoveredBy_; }
    // "Normal", "RemoveOnMax" or "MoveSideWays", as the run report names them.
    static const char* pinTypeName(PinType type);

    void start() override;
    void update() override;
    void onCollisionEnter(const Collision& collision) override;
    void onCollisionExit(const Collision& collision) override;

  private:
    // One frame of a touch that goes on; returns true when it forced the hold to end.
    bool dragWhileDown();
    bool tryGrab();
    void step();
    void endHold();
    void placeSideWays();
    static float playFramesThisFrame();
    bool removed_ = false;
    PinContacts contacts_;
    std::vector<std::string> headCoveredBy_;
};
