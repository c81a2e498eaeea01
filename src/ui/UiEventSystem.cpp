/*
 * Turns the first touch of each frame into pointer and drag events. process() runs once per frame:
 * it lays out the UI, feeds the touch to begin(), move(), end() or cancel() by its phase, then
 * handles the back key. begin() picks the press and drag targets, which stay fixed until the touch
 * ends or a drag calls off the press. Targets are held as Refs and checked again before events,
 * because a handler may destroy or disable objects.
 */
#include "ui/UiEventSystem.hpp"

#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "ui/BackKey.hpp"
#include "ui/DragHandler.hpp"
#include "ui/InputField.hpp"
#include "ui/PointerHandler.hpp"
#include "ui/UiTree.hpp"

namespace {
// The system enabled last. It may belong to a scene other than the engine's, so current() compares
// scenes before using it and otherwise searches.
UiEventSystem* active = nullptr;

// Targets are stored as Components, which a Ref can follow, and cast back to their handler type to
// be called.
PointerHandler* asPointer(Component* c) {
    return dynamic_cast<PointerHandler*>(c);
}
DragHandler* asDrag(Component* c) {
    return dynamic_cast<DragHandler*>(c);
}

// Still there to hear an event: alive, active and enabled.
Component* reachable(const Ref<Component>& ref) {
    Component* c = ref.get();
    return c && c->isActiveAndEnabled() ? c : nullptr;
}
}  // namespace

UiEventSystem* UiEventSystem::current() {
    Engine* engine = Engine::current();
    if (!engine) return nullptr;
    if (active && &active->scene() == &engine->scene() && active->isActiveAndEnabled()) return active;
    return engine->scene().findObjectOfType<UiEventSystem>();
}

UiEventSystem& UiEventSystem::ensure(Scene& scene) {
    if (UiEventSystem* existing = scene.findObjectOfType<UiEventSystem>()) return *existing;
    return scene.createObject("EventSystem").addComponent<UiEventSystem>();
}

bool UiEventSystem::isPointerOverUi() {
    Engine* engine = Engine::current();
    if (!engine) return false;
    const InputState& in = engine->input();
    if (in.touchCount() == 0) return false;
    UiEventSystem* system = current();
    // Until the event system has seen a new touch, judge it from what lies under it.
    bool judged = system && (system->processedFrame_ == engine->clock().frameCount ||
                             in.touch().phase != TouchPhase::Began);
    // Past its first frame a touch keeps the answer begin() gave, even when the finger has slid
    // off the UI.
    if (judged) return system->touchOnUi_;
    return UiTree::hitTest(engine->scene(), in.touch().position) != nullptr;
}

void UiEventSystem::onEnable() {
    active = this;
}

void UiEventSystem::onDisable() {
    // Targets that are still reachable get their pointer-up and end of drag now, since a disabled
    // system would not deliver them later.
    cancel();
    if (active == this) active = nullptr;
}

GameObject* UiEventSystem::pressedObject() const {
    Component* c = press_.get();
    return c ? &c->gameObject() : nullptr;
}

GameObject* UiEventSystem::draggedObject() const {
    Component* c = dragging_ ? drag_.get() : nullptr;
    return c ? &c->gameObject() : nullptr;
}

void UiEventSystem::process() {
    Engine& engine = scene().engine();
    int64_t frame = engine.clock().frameCount;
    // A direct call and update() may both come in one frame; the second must not repeat the
    // events.
    if (processedFrame_ == frame) return;
    processedFrame_ = frame;
    // Layout goes first, so that the hit tests below work on this frame's rectangles.
    UiTree::layout(scene());
    const InputState& in = engine.input();
    processTouch(in);
    // After the touch: a tap and a back press in one frame close a pop-up once, not twice.
    if (in.keyPressedThisFrame(BackKey::kKeyName)) BackKey::dispatch(scene());
}

void UiEventSystem::processTouch(const InputState& in) {
    if (in.touchCount() == 0) {
        if (tracking_) cancel();
        touchOnUi_ = false;
        return;
    }
    const Touch& touch = in.touch();
    switch (touch.phase) {
        case TouchPhase::Began:
            // A new touch while one is still tracked means the old one's end was not seen, so it
            // is closed first.
            if (tracking_) cancel();
            begin(touch.position);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (tracking_) move(touch.position);
            break;
        case TouchPhase::Ended:
            if (tracking_) {
                // The last step counts as movement: a drag may still begin here, and the end event
                // then carries the final delta.
                move(touch.position);
                end(touch.position);
            }
            break;
        case TouchPhase::Canceled:
            if (tracking_) cancel();
            break;
    }
}

PointerEvent UiEventSystem::eventAt(Vec2 position) const {
    return PointerEvent{position, pressPosition_, lastDelta_, dragging_};
}

void UiEventSystem::begin(Vec2 position) {
    reset();
    GameObject* hit = UiTree::hitTest(scene(), position);
    // Told of a press that hits nothing too, with null, before the early return below.
    InputField::pressWentDown(hit);
    touchOnUi_ = hit != nullptr;
    tracking_ = touchOnUi_;
    if (!hit) return;
    pressPosition_ = lastPosition_ = position;
    press_ = dynamic_cast<Component*>(UiTree::nearest<PointerHandler>(hit));
    drag_ = dynamic_cast<Component*>(UiTree::nearest<DragHandler>(hit));
    eligibleForClick_ = true;
    if (Component* c = reachable(press_)) asPointer(c)->onPointerDown(eventAt(position));
}

void UiEventSystem::move(Vec2 position) {
    lastDelta_ = position - lastPosition_;
    lastPosition_ = position;
    Component* drag = reachable(drag_);
    if (!drag) return;
    if (!dragging_) {
        // Reaching the threshold is enough: with 20, a finger going from (100, 100) to (112, 116)
        // has moved exactly 20 and starts the drag.
        if ((position - pressPosition_).length() < dragThreshold) return;
        dragging_ = true;
        Component* press = reachable(press_);
        // A control that is both targets, such as a slider, keeps its press and can still be
        // clicked after the drag.
        if (press && press != drag) {
            // The drag belongs to another object (a scroll view): the press is called off.
            asPointer(press)->onPointerUp(eventAt(position));
            press_.reset();
            eligibleForClick_ = false;
        }
        asDrag(drag)->onBeginDrag(eventAt(position));
        if (!reachable(drag_)) return;  // the handler went away in its own hook
    }
    // A resting finger sends nothing. On the frame a drag begins, this carries only that frame's
    // step, not the whole way from the press.
    if (lastDelta_ != Vec2{}) asDrag(drag)->onDrag(eventAt(position));
}

void UiEventSystem::end(Vec2 position) {
    // Copied out and reset before a handler runs: one that disables this system calls cancel(),
    // which then finds nothing to send a second time.
    Ref<Component> press = press_, drag = drag_;
    bool wasDragging = dragging_, click = eligibleForClick_;
    // Built before reset(), which clears the delta and the dragging flag it reports.
    PointerEvent e = eventAt(position);
    reset();
    if (Component* c = reachable(press)) {
        asPointer(c)->onPointerUp(e);
        // A click needs the touch to end on the element it began on.
        if (click && reachable(press) &&
            UiTree::isWithin(UiTree::hitTest(scene(), position), &c->gameObject()))
            asPointer(c)->onPointerClick(e);
    }
    if (Component* c = reachable(drag); c && wasDragging) asDrag(c)->onEndDrag(e);
}

// Closes the press and the drag like end() but sends no click, and reports the last known
// position.
void UiEventSystem::cancel() {
    Ref<Component> press = press_, drag = drag_;
    bool wasDragging = dragging_;
    PointerEvent e = eventAt(lastPosition_);
    reset();
    if (Component* c = reachable(press)) asPointer(c)->onPointerUp(e);
    if (Component* c = reachable(drag); c && wasDragging) asDrag(c)->onEndDrag(e);
}

// touchOnUi_ is left alone on purpose: a touch that ends on this frame still belongs to the UI
// until the next one begins or no touch is left.
void UiEventSystem::reset() {
    press_.reset();
    drag_.reset();
    tracking_ = false;
    dragging_ = false;
    eligibleForClick_ = false;
    lastDelta_ = {};
}
