/*
 * Walks each canvas tree depth first: an element's own graphics, its children, then the graphics'
 * second pass. Tints, press scaling and clips are pushed on the painter on the way down and popped
 * as the calls return, so they reach the subtree and nothing beside it.
 */
#include "ui/UiRenderer.hpp"

#include <vector>

#include "engine/Scene.hpp"
#include "render/Painter.hpp"
#include "render/SceneRenderer.hpp"
#include "ui/Canvas.hpp"
#include "ui/CanvasGroup.hpp"
#include "ui/RectMask.hpp"
#include "ui/RectTransform.hpp"
#include "ui/Selectable.hpp"
#include "ui/UiGraphic.hpp"
#include "ui/UiTree.hpp"

namespace {
// Pushes on construction, pops what it pushed on destruction.
class NodeState {
  public:
    explicit NodeState(Painter& p) : p_(p) {}
    // Runs on early returns too, which keeps the painter's stacks balanced. Transform and clip are
    // flags, not counts, so one NodeState can undo only one of each.
    ~NodeState() {
        if (clip_) p_.popClip();
        if (transform_) p_.popTransform();
        for (int i = 0; i < tints_; ++i) p_.popTint();
    }
    NodeState(const NodeState&) = delete;
    NodeState& operator=(const NodeState&) = delete;

    void tint(Color c) {
        p_.pushTint(c);
        ++tints_;
    }
    void transform(const Affine2& t) {
        p_.pushTransform(t);
        transform_ = true;
    }
    void clip(const RectF& r) {
        p_.pushClip(r);
        clip_ = true;
    }

  private:
    Painter& p_;
    int tints_ = 0;
    bool transform_ = false;
    bool clip_ = false;
};

// Read right to left: c moves to the origin, the scale applies, c moves back. With c.x = 100 and s
// = 0.9, x = 110 becomes 109 and 100 stays.
Affine2 scaleAbout(Vec2 c, float s) {
    return Affine2::translation(c) * Affine2::scaling({s, s}) * Affine2::translation(-c);
}

void drawGraphics(const std::vector<UiGraphic*>& graphics, Painter& p, RectTransform& rt, bool after) {
    if (graphics.empty()) return;
    // The scope ends before the children are drawn, as they push their own local-to-canvas
    // transforms.
    Painter::TransformScope local(p, rt.localToCanvas());
    for (UiGraphic* g : graphics) {
        if (after)
            g->drawAfterChildren(p, rt);
        else
            g->draw(p, rt);
    }
}
}  // namespace

void UiRenderer::draw(Scene& scene, Painter& painter) {
    for (Canvas* canvas : UiTree::canvasesInDrawOrder(scene)) drawNode(canvas->gameObject(), painter, true);
}

int UiRenderer::attach(SceneRenderer& renderer, int order) {
    return renderer.addOverlay([](Painter& painter, Scene& scene) { draw(scene, painter); }, order);
}

void UiRenderer::drawNode(GameObject& object, Painter& p, bool root) {
    if (!object.activeInHierarchy() || object.isDestroyMarked()) return;
    // A nested canvas has its own entry in canvasesInDrawOrder; going on would draw it twice, here
    // under its ancestors' fades and clips.
    if (!root && UiTree::startsOwnTree(object)) return;
    RectTransform* rt = object.getComponent<RectTransform>();

    NodeState state(p);
    if (CanvasGroup* group = object.getComponent<CanvasGroup>(); group && group->isActiveAndEnabled()) {
        if (group->alpha <= 0.0f) return;
        if (group->alpha < 1.0f) state.tint({1.0f, 1.0f, 1.0f, group->alpha});
    }
    // The shrink is in canvas coordinates, so it is pushed before the element's local transform;
    // held in `state`, it covers the children as well.
    if (Selectable* control = object.getComponent<Selectable>(); control && rt) {
        if (!control->isInteractable() && control->isActiveAndEnabled())
            state.tint(control->disabledTint);
        else if (control->isPressed())
            state.transform(scaleAbout(rt->screenRect().center(), control->pressedScale));
    }

    std::vector<UiGraphic*> graphics = rt ? UiTree::graphicsOf(object) : std::vector<UiGraphic*>{};
    if (rt) drawGraphics(graphics, p, *rt, false);
    {
        // A separate state, so that the clip is gone before the second pass draws this element's
        // own graphics.
        NodeState children(p);
        if (rt && object.getComponent<RectMask>()) children.clip(rt->screenRect());
        // A copy: drawing never changes the tree, but a graphic's code might.
        std::vector<Transform*> kids = object.transform().children();
        for (Transform* child : kids) drawNode(child->gameObject(), p, false);
    }
    if (rt) drawGraphics(graphics, p, *rt, true);
}
