/*
 * Builds the read-out bar on a canvas of its own: the coin pill with its plus button when coins
 * are wanted, and the energy meter in either case. build() hands back the canvas and the plus
 * button, and adds no tap itself; the caller wires that.
 */
#include "scenes/MenuTopBar.hpp"

#include "art/Palette.hpp"
#include "art/UiTheme.hpp"
#include "economy/GoldManager.hpp"
#include "engine/Scene.hpp"
#include "scenes/EnergyScreens.hpp"
#include "scenes/ScreenParts.hpp"
#include "ui/Button.hpp"
#include "ui/Image.hpp"
#include "ui/Text.hpp"
#include "ui/UiFactory.hpp"

namespace {
using SP = ScreenParts;
constexpr Color kPillColour = EnergyScreens::kOverSkyBacking;
}  // namespace

MenuTopBar::Parts MenuTopBar::build(Scene& scene, bool withCoins) {
    GameObject& canvas = UiFactory::canvas(scene, kCanvasName, kSortingOrder);
    Parts parts{.canvas = &canvas};
    // Without coins the pointer stays unset, so a caller tests it before use.
    if (withCoins) parts.storeButton = &coins(scene, canvas);
    EnergyScreens::meter(scene, canvas, SP::at(830, 100, 380, 104));
    return parts;
}

Button& MenuTopBar::coins(Scene& scene, GameObject& bar) {
    Image& pill = UiFactory::image(scene, GoldManager::kObjectName, bar, SP::at(250, 100, 360, 104),
                                   SP::pill(kPillColour));
    // The pill and the coin icon take no pointer hits; in this group only the plus button is meant
    // to.
    pill.raycastTarget = false;
    UiFactory::image(scene, "CoinIcon", pill.gameObject(),
                     {.anchor = {0.0f, 0.5f}, .position = {22, 0}, .size = {124, 124}},
                     UiTheme::icon(IconKind::Coin, Palette::Gold))
        .raycastTarget = false;
    Text& amount = UiFactory::text(scene, "Amount", pill.gameObject(),
                                   {.anchor = {0.5f, 0.5f}, .position = {12, -2}, .size = {200, 80}},
                                   GoldManager::format(0), 54.0f, Palette::White);
    UiTheme::buttonLabel(amount, 54.0f);
    GoldManager& gold = pill.gameObject().addComponent<GoldManager>();
    // The label shows a formatted 0 until the manager, which lives on the pill, writes the amount
    // through this pointer.
    gold.amountOfGoldText = &amount;

    Button& plus = UiFactory::button(scene, "Plus", pill.gameObject(),
                                     {.anchor = {1.0f, 0.5f}, .position = {-10, 0}, .size = {84, 84}},
                                     UiTheme::roundButton(Palette::ButtonPrimary, IconKind::Plus));
    plus.getComponent<Image>()->sprite.bevel = 6.0f;
    return plus;
}
