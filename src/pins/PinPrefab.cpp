/*
 * Builds the object trees of the draggable, sliding and rotating pins and sets their length and
 * max spot. pinTree makes what the kinds share, and each prefab then adds its own marks and its
 * pin script. Length is only a scale on the needle container, so bar, edge point and tip follow
 * it, and PinParts::setUp takes the stretch back out of the tip. setMaxSpot works out directions
 * in the pin's own frame, so it has to follow any change of the pin's position or rotation.
 */
#include "pins/PinPrefab.hpp"

#include <cmath>
#include <utility>

#include "art/GameEffects.hpp"
#include "art/Palette.hpp"
#include "core/PhysicsLayers.hpp"
#include "engine/Scene.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CapsuleCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "pins/DragMoveAndRemoveOnMax.hpp"
#include "pins/OutLineOnTouchScript.hpp"
#include "pins/PinArt.hpp"
#include "pins/PinGrabManagerScript.hpp"
#include "pins/RotatePIn.hpp"
#include "render/EffectTemplates.hpp"
#include "render/OutlineEffect.hpp"
#include "render/SpriteRenderer.hpp"

namespace {
constexpr float kTipLength = 0.34f;
// An arrow 0.5 wide centred at 0.8 covers 0.55 to 1.05, which leaves it clear of the grab radius
// of 0.5.
constexpr float kArrowDistance = 0.8f;
const Vec2 kArrowSize{0.5f, 0.42f};

enum class Grab { Circle, Capsule };

// Every child in a pin tree is made here, which puts them all on the Pin layer like the root.
GameObject& part(Scene& scene, const char* name, const char* tag, GameObject& parent, Vec2 local) {
    GameObject& o = scene.createObject(name, &parent);
    o.setTag(tag);
    o.setLayer(PhysicsLayers::Pin);
    o.transform().setLocalPosition(local);
    return o;
}

SpriteRenderer& sprite(GameObject& o, Vec2 size, int order) {
    auto& s = o.addComponent<SpriteRenderer>();
    s.size = size;
    s.sortingOrder = order;
    return s;
}

SpriteRenderer& arrow(Scene& scene, const char* name, GameObject& arrows, float side) {
    GameObject& o = part(scene, name, "Untagged", arrows, {side * kArrowDistance, 0.0f});
    auto& s = sprite(o, kArrowSize, PinPrefab::kSortingOrder + 3);
    s.castsShadow = false;
    const bool forward = side > 0;
    // The flag is captured by value because the sprite keeps the function after this call has
    // returned.
    s.art = [forward](Painter& p, const SpriteRenderer& r) { PinArt::drawArrow(p, r, forward); };
    return s;
}

Transform* find(GameObject& pin, const char* path) {
    return pin.transform().find(path);
}

// The pin object with its head, bar and tip, lit by its outline script. The grab area is a
// trigger: the finger finds it, bodies pass it.
GameObject& pinTree(Scene& scene, const char* name, Grab grab) {
    PinPrefab::ensureGrabLock(scene);
    GameObject& pin = scene.createObject(name);
    pin.setTag("pin");
    pin.setLayer(PhysicsLayers::Pin);
    // Held in place by its constraints and moved by setting its position; it still touches
    // other pins and the immovable level parts, and falls once removed.
    auto& body = pin.addComponent<Rigidbody2D>();
    body.setConstraints(RigidbodyConstraints2D::FreezeAll);
    body.setGravityScale(0.0f);

    GameObject& head = part(scene, "Head", "head", pin, {0.0f, 0.0f});
    if (grab == Grab::Circle) {
        auto& area = head.addComponent<CircleCollider2D>();
        area.setRadius(PinPrefab::kGrabRadius);
        area.setTrigger(true);
    } else {
        auto& area = head.addComponent<CapsuleCollider2D>();
        // Equal sides of 1 make the capsule a circle of radius 0.5, the same reach as the other
        // grab area.
        area.setSize({PinPrefab::kGrabRadius * 2, PinPrefab::kGrabRadius * 2});
        area.setTrigger(true);
    }
    // The knob is 0.84 across inside a grab area of 1, so a finger may miss the gold by 0.08 and
    // still take hold.
    const Vec2 knobSize{PinPrefab::kHeadRadius * 2, PinPrefab::kHeadRadius * 2};
    auto& knob = sprite(head, knobSize, PinPrefab::kSortingOrder + 1);
    knob.shape = SpriteShape::Circle;
    knob.fillColor = Palette::PinHead;
    auto& headOutline = head.addComponent<OutlineEffect>();
    GameObject& shine = part(scene, "Shine", "head", head, {0.0f, 0.0f});
    sprite(shine, knobSize, PinPrefab::kSortingOrder + 2).art = PinArt::drawHeadShine;

    GameObject& container = part(scene, "NeedleContainer", "pinbody", head, {0.0f, 0.0f});
    container.transform().setLocalScale({PinPrefab::kDefaultLength, 1.0f});
    // A bar 1 wide centred at -0.5 spans -1 to 0 in the container, so at a stretch of 3 it runs
    // from the head's centre to -3, and a new length moves only the far end.
    GameObject& needle = part(scene, "Needle", "needle", container, {-0.5f, 0.0f});
    sprite(needle, {1.0f, PinPrefab::kBarHeight}, PinPrefab::kSortingOrder).art = PinArt::drawNeedle;
    // No size is given here: PinParts::setUp takes it from the sprite.
    needle.addComponent<BoxCollider2D>();
    auto& barOutline = needle.addComponent<OutlineEffect>();
    part(scene, "EdgePoint", "Untagged", container, {-1.0f, 0.0f});
    // Needle-local -0.5 is container-local -1, the place of EdgePoint. The tip inherits the
    // stretch until PinParts::setUp cancels it.
    GameObject& tip = part(scene, "Tip", "pintip", needle, {-0.5f, 0.0f});
    sprite(tip, {kTipLength, PinPrefab::kBarHeight}, PinPrefab::kSortingOrder).art = PinArt::drawTip;
    tip.addComponent<BoxCollider2D>().setSize({kTipLength * 0.8f, PinPrefab::kBarHeight * 0.6f});
    auto& tipOutline = tip.addComponent<OutlineEffect>();

    // The outline runs before the pin script, so it sees the lock still free on the grabbing frame.
    auto& outline = pin.addComponent<OutLineOnTouchScript>();
    outline.outlineScriptHead = &headOutline;
    outline.outlineScriptPin = &barOutline;
    outline.outlineScriptTip = &tipOutline;
    return pin;
}
}  // namespace

void PinPrefab::ensureGrabLock(Scene& scene) {
    // Pins and crates must share one lock for a grab to shut out the others, so an existing one is
    // kept.
    if (scene.findWithTag("pinmanager")) return;
    GameObject& lock = scene.createObject("PinManager");
    lock.setTag("pinmanager");
    lock.addComponent<PinGrabManagerScript>();
}

Prefab PinPrefab::prefab() {
    return {"Pin", [](Scene& scene) -> GameObject& {
                GameObject& pin = pinTree(scene, "Pin", Grab::Circle);
                GameObject& arrows = part(scene, "Arrows", "Untagged", find(pin, "Head")->gameObject(), {});
                arrow(scene, "Top", arrows, 1.0f);
                arrow(scene, "Bottom", arrows, -1.0f);
                part(scene, "TopAngle", "Untagged", pin, {kReferenceOffset, 0.0f});
                part(scene, "BottomAngle", "Untagged", pin, {-kReferenceOffset, 0.0f});
                auto& drag = pin.addComponent<DragAndMoveScript>();
                drag.hitPe = EffectTemplates::get(GameEffects::kMagicHit);
                return pin;
            }};
}

Prefab PinPrefab::slidePrefab() {
    return {"SlidePin", [](Scene& scene) -> GameObject& {
                GameObject& pin = pinTree(scene, "SlidePin", Grab::Capsule);
                pin.addComponent<DragMoveAndRemoveOnMax>();
                return pin;
            }};
}

Prefab PinPrefab::rotatingPrefab() {
    return {"RotatingPin", [](Scene& scene) -> GameObject& {
                GameObject& pin = pinTree(scene, "RotatingPin", Grab::Circle);
                // Curved arrows round the head say that it turns.
                GameObject& marks = part(scene, "TurnMarks", "Untagged", find(pin, "Head")->gameObject(), {});
                auto& look = sprite(marks, {1.5f, 1.5f}, kSortingOrder + 3);
                look.castsShadow = false;
                look.art = PinArt::drawTurnMarks;
                pin.addComponent<RotatePIn>();
                return pin;
            }};
}

// Only x changes, so the bar keeps its thickness. A change after PinParts::setUp would stretch the
// tip: fitted at 3 and then set to 6, it is drawn twice as long.
void PinPrefab::setLength(GameObject& pin, float length) {
    if (Transform* container = find(pin, "Head/NeedleContainer")) container->setLocalScale({length, 1.0f});
}

float PinPrefab::length(GameObject& pin) {
    Transform* container = find(pin, "Head/NeedleContainer");
    return container ? container->localScale().x : 0.0f;
}

namespace {
// Gives the address of the script's field, so the caller can both read the spot and store a new
// one. A rotating pin has neither script and gives null.
Ref<GameObject>* maxSpotOf(GameObject& pin) {
    if (auto* drag = pin.getComponent<DragAndMoveScript>()) return &drag->maxSpot;
    if (auto* slide = pin.getComponent<DragMoveAndRemoveOnMax>()) return &slide->maxSpot;
    return nullptr;
}
}  // namespace

void PinPrefab::setMaxSpot(GameObject& pin, Vec2 world) {
    Ref<GameObject>* ref = maxSpotOf(pin);
    GameObject* spot = ref ? ref->get() : nullptr;
    if (!spot) {
        // Created without a parent, so the spot doesn't travel with the pin.
        spot = &pin.scene().createObject("MaxSpot");
        if (ref) *ref = spot;
    }
    spot->transform().setPosition(world);
    // The reference points sit a hair toward the max spot and toward the start, in the pin's frame.
    Vec2 toward = pin.transform().inverseTransformPoint(world).normalized();
    // A spot on the pin's own position has no direction; local +x stands in so the offsets don't
    // collapse to zero.
    if (toward == Vec2{}) toward = {1.0f, 0.0f};
    if (Transform* top = find(pin, "TopAngle")) top->setLocalPosition(toward * kReferenceOffset);
    if (Transform* bottom = find(pin, "BottomAngle")) bottom->setLocalPosition(toward * -kReferenceOffset);
    // The arrows point the same two ways (a sideways pin puts its own at set-up).
    const float degrees = std::atan2(toward.y, toward.x) * 180.0f / 3.14159265f;
    for (auto [path, side] : {std::pair{"Head/Arrows/Top", 1.0f}, std::pair{"Head/Arrows/Bottom", -1.0f}})
        if (Transform* arrow = find(pin, path)) {
            // For a spot straight up in the pin's frame, toward is (0, 1): Top goes to (0, 0.8),
            // Bottom to (0, -0.8), and both turn by 90 degrees. One angle serves both because
            // their art already faces opposite ways.
            arrow->setLocalPosition(toward * (side * kArrowDistance));
            arrow->setLocalRotation(degrees);
        }
}

GameObject& PinPrefab::build(Scene& scene, Vec2 position, float rotation, float length, Vec2 maxSpot,
                             DragAndMoveScript::PinType type) {
    return scene.instantiate(prefab(), position, rotation, nullptr, [&](GameObject& pin) {
        setLength(pin, length);
        setMaxSpot(pin, maxSpot);
        pin.getComponent<DragAndMoveScript>()->pinType = type;
    });
}
