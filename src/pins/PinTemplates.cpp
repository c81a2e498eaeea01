/*
 * Registers the pin and crate templates that level files can name, joining each prefab to the
 * properties a level may set. Small builders add what PinPrefab lacks: a pin that drops out at its
 * max spot and a movable crate. Length and max spot go through the same PinPrefab setters that
 * code-built scenes use, so a pin from a level file and one from build() get the same geometry.
 */
#include "pins/PinTemplates.hpp"

#include "engine/Scene.hpp"
#include "engine/WorldLimits.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "level/LevelTemplates.hpp"
#include "pins/DragAndMoveScript.hpp"
#include "pins/DragMoveAndRemoveOnMax.hpp"
#include "pins/MoveWithTouch.hpp"
#include "pins/OutLineOnTouchScript.hpp"
#include "pins/PinArt.hpp"
#include "pins/PinParts.hpp"
#include "pins/PinPrefab.hpp"
#include "pins/RemovePinOnMax.hpp"
#include "pins/RotatePIn.hpp"
#include "render/OutlineEffect.hpp"
#include "render/SpriteRenderer.hpp"

namespace {
using PinType = DragAndMoveScript::PinType;

// Zero is left out because PinParts::setUp stops at a holder with no stretch, which would leave
// the bar and tip unfitted.
const JsonRange kLength = JsonRange::above(0.0, WorldLimits::kMaxSize);
// The range is signed, so a level can reverse either direction; the limit is ten full turns a
// second.
const JsonRange kTurnSpeed = JsonRange::from(-3600.0, 3600.0);  // degrees per second
// Lower than PinPrefab::kSortingOrder (40), so pins are drawn over a crate.
constexpr int kBlockOrder = 30;
// A pin is a head and a bar of several pieces, which meet other bodies each: it counts as two.
constexpr double kPinBodies = 2.0;

// A remove-on-max pin (pink) whose RemovePinOnMax drops it out as soon as it is fully out.
Prefab fallOutPin() {
    return {"FallOutPin", [](Scene& scene) -> GameObject& {
                // Starts from a complete Pin, so any change to PinPrefab::prefab() shows up here
                // too. Only the name, the type and the extra script differ.
                GameObject& pin = PinPrefab::prefab().build(scene);
                pin.setName("FallOutPin");
                pin.getComponent<DragAndMoveScript>()->pinType = PinType::RemoveOnMax;
                pin.addComponent<RemovePinOnMax>();
                return pin;
            }};
}

Prefab movableBlock() {
    return {"MovableBlock", [](Scene& scene) -> GameObject& {
                PinPrefab::ensureGrabLock(scene);  // its outline asks the lock whether a pin is held
                GameObject& block = scene.createObject("MovableBlock");
                // Moved by setting its position: held still by its constraints, it still pushes
                // drops and meets the pins.
                auto& body = block.addComponent<Rigidbody2D>();
                body.setConstraints(RigidbodyConstraints2D::FreezeAll);
                body.setGravityScale(0.0f);
                auto& sprite = block.addComponent<SpriteRenderer>();
                sprite.size = {1.2f, 1.2f};
                sprite.sortingOrder = kBlockOrder;
                sprite.art = PinArt::drawCrate;
                // Taken from the sprite so that the area a finger or body meets is the crate as
                // drawn.
                block.addComponent<BoxCollider2D>().setSize(sprite.size);
                auto& glow = block.addComponent<OutlineEffect>();
                // The crate has no bar or tip, so only the head outline is set. This script is
                // added before MoveWithTouch, the same order as in a pin tree.
                block.addComponent<OutLineOnTouchScript>().outlineScriptHead = &glow;
                block.addComponent<MoveWithTouch>();
                return block;
            }};
}

// Sprite and collider must change together, or the crate would be touched where it isn't drawn.
// Both lookups rely on movableBlock() having added the components.
void setBlockSize(GameObject& block, Vec2 size) {
    block.getComponent<SpriteRenderer>()->size = size;
    block.getComponent<BoxCollider2D>()->setSize(size);
}

// Reading the sprite alone is enough because setBlockSize keeps the collider equal to it.
Vec2 blockSize(GameObject& block) {
    return block.getComponent<SpriteRenderer>()->size;
}

// A pin with no drag script of its own still needs its bar sized and its tip in place.
void setUpParts(GameObject& pin) {
    // The returned parts are dropped; what counts is the change to the tree. The length has to be
    // final by now: at 4 the tip's scale becomes a quarter, which fits no other length.
    PinParts::setUp(pin);
}

const char* kLengthMeaning = "the bar's length from the head, world units";
}  // namespace

void PinTemplates::registerAll(LevelTemplates& templates) {
    // maxSpot has no getter because PinPrefab only writes it, and it is required because a pin
    // without one cannot move.
    templates
        .add("Pin", PinPrefab::prefab(),
             "The pin the player pulls: `position` is the centre of its head's grab circle and the bar runs "
             "from the head toward local −x. Held, it moves a step per 1/60 s of play toward the end nearer "
             "the finger "
             "(stopping once its reference point is within a step of the finger) until a pin or a "
             "\"NotMovable\" block stops it.")
        .costs(LevelTemplates::movingBodyBudget(), kPinBodies)
        .number("length", PinPrefab::setLength, PinPrefab::length, kLength, kLengthMeaning)
        .point(
            "maxSpot", PinPrefab::setMaxSpot, nullptr,
            "where the pin is fully out: the world point its head moves to (a separate \"MaxSpot\" object)")
        .required()
        .section<DragAndMoveScript>("DragAndMoveScript")
        .choice(
            "pinType", &DragAndMoveScript::pinType,
            {{"Normal", PinType::Normal},
             {"RemoveOnMax", PinType::RemoveOnMax},
             {"MoveSideWays", PinType::MoveSideWays}},
            "`Normal` shuttles between its two ends; `RemoveOnMax` (pink) falls out of the level once held "
            "at its max spot; `MoveSideWays` slides across its length, at most 0.03 units per 1/60 s of play "
            "(1.8 units a second)")
        .number("shakePrevention", &DragAndMoveScript::shakePrevention, JsonRange::from(0.0, 1.0),
                "dead band of the direction decision, world units");
    // No pinType is offered, so the RemoveOnMax type set in fallOutPin() can't be changed from
    // here.
    templates
        .add("FallOutPin", fallOutPin(),
             "A pink pin pulled like `Pin` that falls out of the level by itself in the very frame its head "
             "reaches its max spot (a `RemoveOnMax` `Pin` waits for the next frame the finger is still "
             "down).")
        .number("length", PinPrefab::setLength, PinPrefab::length, kLength, kLengthMeaning)
        .point("maxSpot", PinPrefab::setMaxSpot, nullptr,
               "where it falls out: the world point its head moves to (a separate \"MaxSpot\" object)")
        .required();
    // setMaxSpot works here as well: it stores the spot in DragMoveAndRemoveOnMax and skips the
    // reference points and arrows, which this tree lacks.
    templates
        .add("SlidePin", PinPrefab::slidePrefab(),
             "A pin that runs at a constant speed along its local +x while the finger is ahead of it and "
             "drops "
             "out of the level as soon as its x reaches its max spot's x. No arrows, sound or effect.")
        .costs(LevelTemplates::movingBodyBudget(), kPinBodies)
        .number("length", PinPrefab::setLength, PinPrefab::length, kLength, kLengthMeaning)
        .point("maxSpot", PinPrefab::setMaxSpot, nullptr,
               "its end: the pin drops out once its x reaches this point's x (so put it beyond the pin along "
               "x)")
        .required()
        .section<DragMoveAndRemoveOnMax>("DragMoveAndRemoveOnMax")
        .number("moveSpeed", &DragMoveAndRemoveOnMax::moveSpeed, JsonRange::above(0.0, 100.0),
                "world units per second");
    // There is no maxSpot, since this pin turns about its head and isn't pulled to an end.
    templates
        .add("RotatingPin", PinPrefab::rotatingPrefab(),
             "A pin that turns about its head while a finger slides anywhere on the screen: clockwise while "
             "the "
             "finger is right of where it went down, the other way while it is left of it.")
        .costs(LevelTemplates::movingBodyBudget(), kPinBodies)
        .number("length", PinPrefab::setLength, PinPrefab::length, kLength, kLengthMeaning)
        .finish(setUpParts)
        .section<RotatePIn>("RotatePIn")
        .number("rotatespeed", &RotatePIn::rotatespeed, kTurnSpeed,
                "degrees per second, clockwise, while the finger is right of its start")
        .number("turnspeed", &RotatePIn::turnspeed, kTurnSpeed,
                "degrees per second, counter-clockwise, while the finger is left of its start");
    // Costs 1 against a pin's 2, as the crate is a single collider.
    templates
        .add("MovableBlock", movableBlock(),
             "A wooden crate that jumps to the finger once the finger touches it and follows it until the "
             "finger lifts, in any state of the level.")
        .costs(LevelTemplates::movingBodyBudget(), 1.0)
        .size("size", setBlockSize, blockSize, "its width and height, world units");
}
