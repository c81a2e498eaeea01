/*
 * Builds a hidden warning panel on its own canvas and shows it when the preference store's list of
 * warnings grows. The store is polled at the end of each frame, and `seen_` remembers how long the
 * list was, so closing the panel does not bring the same warning back. The shared `instance_`
 * decides which banner stays: the first to wake keeps the place and later copies destroy
 * themselves.
 */
#include "shell/StoreWarningBanner.hpp"

#include "art/Palette.hpp"
#include "art/UiTheme.hpp"
#include "engine/Scene.hpp"
#include "platform/PlayerPrefs.hpp"
#include "platform/PreferenceStore.hpp"
#include "ui/Button.hpp"
#include "ui/Image.hpp"
#include "ui/Text.hpp"
#include "ui/UiFactory.hpp"

namespace {
// Deep enough behind white text for a contrast well above 4.5:1.
constexpr Color kBannerRed = Color::hex(0xA8232C);
}  // namespace

GameObject& StoreWarningBanner::addTo(Scene& scene) {
    scene.beginConstruction();
    GameObject& root = UiFactory::canvas(scene, kName, kSortingOrder);
    Sprite face = UiTheme::button(kBannerRed);
    face.gloss = false;
    face.cornerRadius = 36.0f;
    GameObject& panel =
        UiFactory::image(scene, "Panel", root,
                         {.anchor = {0.5f, 0.0f}, .position = {0, 150}, .size = {1040, 250}}, face)
            .gameObject();
    panel.getComponent<Image>()->raycastTarget = true;
    UiFactory::image(scene, "Icon", panel, {.anchor = {0.0f, 0.5f}, .position = {80, 0}, .size = {90, 90}},
                     UiTheme::icon(IconKind::Lightning, Palette::Gold));
    Text& text = UiFactory::text(scene, "Text", panel,
                                 {.anchor = {0.5f, 0.5f}, .position = {-10, 0}, .size = {720, 220}}, "",
                                 38.0f, Palette::White);
    text.bold = true;
    text.wrap = true;
    Button& close = UiFactory::button(scene, "Close", panel,
                                      {.anchor = {1.0f, 0.5f}, .position = {-85, 0}, .size = {110, 110}},
                                      UiTheme::roundButton(Palette::ButtonSecondary, IconKind::Close));
    StoreWarningBanner& banner = root.addComponent<StoreWarningBanner>();
    banner.panel_ = &panel;
    banner.text_ = &text;
    // The click listener holds a Ref, which it tests before use, so a click after the banner has
    // gone does nothing.
    Ref<StoreWarningBanner> self(&banner);
    close.onClick.AddListener([self] {
        if (self) self->close();
    });
    // Only the panel is hidden. The banner component sits on the root, which is left active, and
    // showing() asks the panel alone.
    panel.setActive(false);
    scene.endConstruction();
    return root;
}

void StoreWarningBanner::awake() {
    if (instance_ && instance_.get() != this) {
        scene().destroy(gameObject());  // the banner of an earlier scene lives on
        return;
    }
    instance_ = this;
    gameObject().dontDestroyOnLoad();
}

bool StoreWarningBanner::showing() const {
    const GameObject* panel = panel_.get();
    return panel && panel->activeSelf();
}

void StoreWarningBanner::close() {
    if (GameObject* panel = panel_.get()) panel->setActive(false);
}

void StoreWarningBanner::lateUpdate() {
    const PreferenceStore* store = PlayerPrefs::store();
    // The list's length is compared, not its text, so a repeated message counts as new. If 1 was
    // seen and the store now holds 3, `seen_` becomes 3 and only the third is shown.
    if (!store || store->warnings().size() <= seen_) return;
    seen_ = store->warnings().size();
    if (Text* text = text_.get()) text->text = store->warnings().back();
    if (GameObject* panel = panel_.get()) panel->setActive(true);
}
