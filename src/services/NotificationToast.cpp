/*
 * Shows the latest local notification in a panel that hides itself after a while. Notifications go
 * into one static list with a change counter, and each toast component compares that counter with
 * the last value it saw in lateUpdate, then redraws or hides its panel. Code that shows or
 * dismisses therefore needs no pointer to a toast.
 */
#include "services/NotificationToast.hpp"

#include "art/Palette.hpp"
#include "engine/GameObject.hpp"
#include "engine/RunScopedState.hpp"
#include "engine/Scene.hpp"
#include "engine/Time.hpp"
#include "platform/DeviceClock.hpp"
#include "platform/NotificationScheduler.hpp"
#include "ui/Canvas.hpp"
#include "ui/Image.hpp"
#include "ui/RectTransform.hpp"
#include "ui/Text.hpp"

namespace {
RectTransform& placeIn(GameObject& object, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position,
                       Vec2 size) {
    auto& rt = object.addComponent<RectTransform>();
    rt.anchorMin = anchorMin;
    rt.anchorMax = anchorMax;
    rt.pivot = pivot;
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return rt;
}

Text& label(Scene& scene, GameObject& panel, const char* name, float top, float bottom, float size,
            bool bold) {
    GameObject& object = scene.createObject(name, &panel);
    placeIn(object, {0.0f, top}, {1.0f, bottom}, {0.5f, 0.5f}, {0.0f, 0.0f}, {-60.0f, 0.0f});
    auto& text = object.addComponent<Text>();
    text.fontSize = size;
    text.bold = bold;
    text.color = Palette::Ink;
    return text;
}
}  // namespace

const bool NotificationToast::forgottenWithTheRun_ = RunScopedState::forgetAtRunEnd([] { dismissAll(); });

std::vector<NotificationToast::Entry>& NotificationToast::entries() {
    static std::vector<Entry> all;
    return all;
}

// Raised on every change to the list and never reset, so emptying the list is noticed just like
// adding to it.
uint64_t& NotificationToast::revision() {
    static uint64_t value = 0;
    return value;
}

// The hooks capture nothing and touch only the static list, so they work whether or not a toast
// has been built.
void NotificationToast::attach(NotificationScheduler& scheduler) {
    scheduler.setToastHooks([](const LocalNotification& n) { show(n); }, [] { dismissAll(); });
}

void NotificationToast::show(const LocalNotification& n) {
    auto& all = entries();
    // A repeated id replaces its old entry and becomes the newest: showing 2 again over 1, 2, 3
    // leaves 1, 3, 2.
    std::erase_if(all, [&](const Entry& e) { return e.id == n.id; });
    all.push_back({n.id, n.title, n.text, DeviceClock::current().unixMillis()});
    // Each call adds one entry at most, so dropping the oldest one is enough to keep the limit.
    if (all.size() > kMaxKept) all.erase(all.begin());
    ++revision();
}

void NotificationToast::dismissAll() {
    entries().clear();
    ++revision();
}

NotificationToast& NotificationToast::addTo(GameObject& parent) {
    Scene& scene = parent.scene();
    GameObject& root = scene.createObject("NotificationToast", &parent);
    root.addComponent<Canvas>().sortingOrder = kSortingOrder;

    GameObject& panel = scene.createObject("Panel", &root);
    placeIn(panel, {0.05f, 1.0f}, {0.95f, 1.0f}, {0.5f, 1.0f}, {0.0f, -60.0f}, {0.0f, 220.0f});
    auto& background = panel.addComponent<Image>();
    background.sprite.shape = ImageShape::RoundedRect;
    background.sprite.fill = Palette::Panel;
    background.sprite.outlineWidth = 4.0f;
    background.sprite.outlineColor = Palette::PanelEdge;
    background.sprite.shadow = true;

    auto& toast = root.addComponent<NotificationToast>();
    toast.panel_ = &panel;
    toast.title_ = &label(scene, panel, "Title", 0.08f, 0.5f, 52.0f, true);
    toast.text_ = &label(scene, panel, "Text", 0.5f, 0.92f, 40.0f, false);
    // Only the panel is hidden; the component sits on the root, which must stay active for
    // lateUpdate to bring the panel back.
    panel.setActive(false);
    return toast;
}

bool NotificationToast::visible() const {
    GameObject* panel = panel_.get();
    return panel && panel->activeSelf();
}

void NotificationToast::lateUpdate() {
    GameObject* panel = panel_.get();
    if (!panel) return;
    // Unscaled time lets the toast run out even while game time is stopped.
    const double now = Time::unscaledTime();
    // Several changes between two frames lead to one refresh, which shows just the newest entry.
    if (seenRevision_ != revision()) {
        seenRevision_ = revision();
        if (entries().empty()) {
            panel->setActive(false);
            return;
        }
        const Entry& newest = entries().back();
        if (Text* title = title_.get()) title->text = newest.title;
        if (Text* text = text_.get()) text->text = newest.text;
        panel->setActive(true);
        // Each new notification starts the full display time again, even if the panel is already
        // up.
        hideAt_ = now + kVisibleSeconds;
        return;
    }
    // Running out hides the panel but leaves the entry in the list.
    if (panel->activeSelf() && now >= hideAt_) panel->setActive(false);
}
