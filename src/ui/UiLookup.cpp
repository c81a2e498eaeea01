/*
 * Resolves a scene path either to a point a touch can be sent to or to a control that is clicked
 * at once through its pointer handler. A step that finds nothing ends the lookup with an empty
 * result or false.
 */
#include "ui/UiLookup.hpp"

#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "ui/Canvas.hpp"
#include "ui/PointerHandler.hpp"
#include "ui/RectMask.hpp"
#include "ui/RectTransform.hpp"
#include "ui/Selectable.hpp"
#include "ui/UiTree.hpp"

namespace {
// The screen and every mask above the element cut its visible part.
RectF visiblePart(RectTransform& rt) {
    RectF visible =
        rt.screenRect().intersection(RectF{0.0f, 0.0f, Canvas::referenceSize.x, Canvas::referenceSize.y});
    // Starts at the parent because a mask clips its children, not its own element. The canvas
    // object's own mask still counts, since the break follows the cut; masks further up do not.
    for (Transform* t = rt.transform().parent(); t; t = t->parent()) {
        GameObject& o = t->gameObject();
        if (RectTransform* mask = o.getComponent<RectTransform>(); mask && o.getComponent<RectMask>())
            visible = visible.intersection(mask->screenRect());
        if (UiTree::startsOwnTree(o)) break;
    }
    return visible;
}
}  // namespace

std::optional<Vec2> UiLookup::screenPointOf(Scene& scene, const std::string& path) {
    GameObject* object = scene.find(path);
    if (!object) return std::nullopt;
    RectTransform* rt = object->getComponent<RectTransform>();
    if (!rt) return std::nullopt;
    RectF visible = visiblePart(*rt);
    // An element spanning x 0 to 100 under a mask from 50 to 200 gives x = 75. With nothing
    // visible the uncut centre is returned, which may lie off screen.
    return visible.empty() ? rt->screenRect().center() : visible.center();
}

std::optional<Vec2> UiLookup::screenPointOf(const std::string& path) {
    Engine* engine = Engine::current();
    if (!engine) return std::nullopt;
    return screenPointOf(engine->scene(), path);
}

bool UiLookup::tap(Scene& scene, const std::string& path) {
    GameObject* object = scene.find(path);
    if (!object) return false;
    // The handler may sit on an ancestor, so the path of a button's label can click the button,
    // though at the label's centre.
    PointerHandler* handler = UiTree::nearest<PointerHandler>(object);
    if (!handler) return false;
    if (auto* control = dynamic_cast<Selectable*>(handler); control && !control->isInteractable())
        return false;
    RectTransform* rt = object->getComponent<RectTransform>();
    Vec2 at = rt ? rt->screenRect().center() : Vec2{};
    PointerEvent e{at, at, {}, false};
    handler->onPointerDown(e);
    handler->onPointerUp(e);
    handler->onPointerClick(e);
    return true;
}

bool UiLookup::tap(const std::string& path) {
    Engine* engine = Engine::current();
    return engine && tap(engine->scene(), path);
}
