/*
 * Builds a stand-alone screen whose buttons show four windows. build adds the windows to one
 * canvas first, because each opener needs a reference to the window it shows. A click then only
 * activates the existing window; nothing is built at that time. The Play button is separate and
 * loads the main menu through Loader.
 */
#include "scenes/MenuWindowsScene.hpp"

#include <functional>
#include <string>

#include "art/Palette.hpp"
#include "art/UiTheme.hpp"
#include "engine/Scene.hpp"
#include "scenes/DailyRewardsWindow.hpp"
#include "scenes/PromoCodeWindow.hpp"
#include "scenes/RateUsWindow.hpp"
#include "scenes/SceneStage.hpp"
#include "scenes/StoreWindow.hpp"
#include "shell/Loader.hpp"
#include "shell/SoundCue.hpp"
#include "ui/Button.hpp"
#include "ui/Image.hpp"
#include "ui/RectTransform.hpp"
#include "ui/Text.hpp"
#include "ui/UiEventSystem.hpp"
#include "ui/UiFactory.hpp"

namespace {
UiPlace centredAt(float x, float y, float w, float h) {
    return {.anchor = {0, 0}, .position = {x, y}, .size = {w, h}};
}

// Adds a button that shows `window`. The Ref is tested at click time, so if it no longer yields
// the window, the click plays its sound and does nothing more.
void opener(Scene& scene, GameObject& canvas, const std::string& name, const std::string& label, Color color,
            IconKind icon, float y, GameObject& window) {
    Button& button = UiFactory::button(scene, name, canvas, centredAt(540, y, 680, 170),
                                       UiTheme::button(color), label, 64.0f);
    // Moves the label 50 right to clear the icon, which is 96 wide and centred 90 from the left
    // edge, so it covers 42 to 138. Without a child called "Text" this step is skipped.
    if (Transform* text = button.transform().find("Text"))
        text->gameObject().getComponent<RectTransform>()->setAnchoredPosition({50, -4});
    UiFactory::image(scene, "Icon", button.gameObject(),
                     {.anchor = {0, 0.5f}, .position = {90, -4}, .size = {96, 96}},
                     UiTheme::icon(icon, icon == IconKind::Coin ? Palette::Gold : Palette::White))
        .raycastTarget = false;
    button.onClick.AddListener([target = Ref<GameObject>(&window)] {
        SoundCue::play("ButtonClick");
        if (GameObject* w = target.get()) w->setActive(true);
    });
}
}  // namespace

void MenuWindowsScene::build(Scene& scene) {
    SceneStage::addScreenStage(scene);
    GameObject& canvas = UiFactory::canvas(scene, "MenuWindows");
    Text& title = UiFactory::text(scene, "Title", canvas, centredAt(540, 330, 1000, 240), "Ferrowin");
    UiTheme::title(title, 200.0f);

    GameObject& store = StoreWindow::build(scene, canvas);
    GameObject& daily = DailyRewardsWindow::build(scene, canvas);
    GameObject& promo = PromoCodeWindow::build(scene, canvas);
    GameObject& rateUs = RateUsWindow::build(scene, canvas);
    // The rows are 220 apart and 170 high, which leaves a gap of 50 between them.
    opener(scene, canvas, "StoreBtn", "Store", Palette::ButtonWarm, IconKind::Cart, 700, store);
    opener(scene, canvas, "DailyRewardsBtn", "Daily Rewards", Palette::Magic.darker(0.18f), IconKind::Gift,
           920, daily);
    opener(scene, canvas, "PromoCodeBtn", "Promo Code", Palette::ButtonSecondary, IconKind::Star, 1140,
           promo);
    opener(scene, canvas, "RateUsBtn", "Rate Us", Palette::PanelHeader, IconKind::Heart, 1360, rateUs);
    UiFactory::button(scene, "PlayBtn", canvas, centredAt(540, 1640, 520, 190),
                      UiTheme::button(Palette::ButtonPrimary), "Play", 96.0f)
        .onClick.AddListener([] {
            SoundCue::play("ButtonClick");
            Loader::Load(Loader::Scene::MainMenu);
        });
    UiEventSystem::ensure(scene);
}
