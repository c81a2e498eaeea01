/*
 * Builds the coin and energy read-outs across the top of a menu as one bar under a canvas the
 * caller passes in. The bar carries a single placeholder script, and the helpers that draw each
 * read-out store pointers to their labels and fill image in it, so the script has to be on the bar
 * before either helper runs. The coin part is optional, the energy part is always built.
 */
#include "scenes/MenuTopBar.hpp"

#include "art/Palette.hpp"
#include "art/UiTheme.hpp"
#include "engine/Scene.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiFactory.hpp"
#include "shell/MenuTopBarPlaceholderScript.hpp"

namespace {
// An element centred at (x, y) from its parent's top left.
UiPlace at(float x, float y, float w, float h) {
    return {.anchor = {0, 0}, .position = {x, y}, .size = {w, h}};
}

// The dark see-through pill the read-outs sit on, dark enough for white figures (5:1 and more).
Sprite pill() {
    Sprite s;
    // A radius of 44 is half the 88 units of height both read-outs use, so their ends come out
    // fully round.
    s.shape = ImageShape::RoundedRect;
    s.cornerRadius = 44.0f;
    s.fill = Color{0.32f, 0.12f, 0.08f, 0.6f};
    return s;
}
}  // namespace

GameObject& MenuTopBar::build(Scene& scene, GameObject& canvas, bool withCoins) {
    GameObject& bar = UiFactory::element(
        scene, "MenuTopBar", canvas,
        {.anchor = {0.5f, 0}, .position = {0, 0}, .size = {1080, 220}, .pivot = {0.5f, 0}});
    // Has to come before coins() and energy(): both fetch this script from the bar and write
    // through the pointer without a check.
    bar.addComponent<MenuTopBarPlaceholderScript>();
    if (withCoins) coins(scene, bar);
    energy(scene, bar);
    return bar;
}

void MenuTopBar::coins(Scene& scene, GameObject& bar) {
    Image& coins = UiFactory::image(scene, "Coins", bar, at(220, 100, 300, 88), pill());
    // At 104 units the icon is larger than the 88-unit pill: centred at x = 30, it reaches 22 past
    // the left end and 8 above and below.
    UiFactory::image(scene, "CoinIcon", coins.gameObject(), at(30, 44, 104, 104),
                     UiTheme::icon(IconKind::Coin, Palette::Gold));
    Text& amount = UiFactory::text(scene, "Amount", coins.gameObject(), at(175, 44, 190, 70), "0", 50);
    UiTheme::buttonLabel(amount, 50);
    // Set only when coins are wanted; with withCoins false nothing here assigns coinsLabel.
    bar.getComponent<MenuTopBarPlaceholderScript>()->coinsLabel = &amount;
}

void MenuTopBar::energy(Scene& scene, GameObject& bar) {
    Image& energy = UiFactory::image(scene, "Energy", bar, at(820, 100, 400, 88), pill());
    UiFactory::image(scene, "EnergyIcon", energy.gameObject(), at(30, 44, 96, 96),
                     UiTheme::icon(IconKind::Lightning, Palette::Gold));
    Image& track =
        UiFactory::image(scene, "Track", energy.gameObject(), at(215, 44, 270, 40), UiTheme::well());
    track.sprite.cornerRadius = 20.0f;
    // 262 by 32 centred in a 270 by 40 track leaves a rim of 4 units all round, and the radius of
    // 16 is again half the height.
    Image& fill = UiFactory::image(scene, "Bar", track.gameObject(), at(135, 20, 262, 32),
                                   UiTheme::button(Palette::ButtonPrimary));
    fill.sprite.cornerRadius = 16.0f;
    fill.sprite.bevel = 4.0f;
    fill.sprite.shadow = false;
    // Dark on the green bar and on the empty track alike.
    Text& count =
        UiFactory::text(scene, "Amount", track.gameObject(), at(135, 20, 260, 40), "0/0", 34, Palette::Ink);
    count.bold = true;
    // Under the pill, over the bright backdrop: the time sits on a dark tag of its own.
    Sprite tag = pill();
    tag.cornerRadius = 24.0f;
    tag.fill.a = 0.75f;
    // The tag spans 90 to 138 down from the pill's top, so it starts 2 units below the 88-unit
    // pill.
    UiFactory::image(scene, "TimeTag", energy.gameObject(), at(215, 114, 170, 48), tag);
    Text& time = UiFactory::text(scene, "TimeToNext", energy.gameObject(), at(215, 112, 270, 44), "", 32);
    UiTheme::buttonLabel(time, 32);

    MenuTopBarPlaceholderScript& script = *bar.getComponent<MenuTopBarPlaceholderScript>();
    script.energyLabel = &count;
    script.energyBar = &fill;
    script.energyTimeLabel = &time;
}
