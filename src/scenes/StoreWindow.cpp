/*
 * Builds the store window: a card with the coin balance, three tabs with a page of item rows each,
 * and a pop-up for results. row() makes the common frame of an item, and the page functions add
 * the pictures and hand the panels and labels to StoreWindowScript, which works on them later.
 * tabs() connects each toggle to the page it shows. Some parts are found again by object name, so
 * names such as "About", "Text" and "Header" are part of the contract between these functions. The
 * window is finished and hidden inside a single construction bracket.
 */
#include "scenes/StoreWindow.hpp"

#include <string>
#include <vector>

#include "art/DuckPortrait.hpp"
#include "art/Palette.hpp"
#include "art/UiTheme.hpp"
#include "economy/CoinAccount.hpp"
#include "economy/IAPManager.hpp"
#include "economy/StoreErrorPopUpScript.hpp"
#include "economy/StoreWindowScript.hpp"
#include "engine/Scene.hpp"
#include "level/PopInEffect.hpp"
#include "scenes/ScreenParts.hpp"
#include "shell/SoundCue.hpp"
#include "ui/Button.hpp"
#include "ui/Image.hpp"
#include "ui/RectTransform.hpp"
#include "ui/Text.hpp"
#include "ui/Toggle.hpp"
#include "ui/ToggleGroup.hpp"

namespace {
using Frame = ScreenParts;

constexpr float kRowWidth = 920.0f;
constexpr float kRowHeight = 250.0f;
constexpr float kRowGap = 22.0f;
// Left edge of an item's text. The picture ends at 125 + 92 = 217, so 33 units stay free between
// them.
constexpr float kTextLeft = 250.0f;
constexpr float kEnergyRow = 290.0f;
constexpr float kEnergyGap = 48.0f;
// Top of the pages, measured on the card. Above it come the ribbon down to 75, the balance from
// 102 to 198 and the tab strip from 204 to 320; moving one of them means checking the others.
constexpr float kPagesTop = 350.0f;
// 4 * 250 + 3 * 22 = 1066. The energy page needs 3 * 290 + 2 * 48 = 966, so it fits in the same
// height. The card's height is derived from this.
constexpr float kPagesHeight = 4 * kRowHeight + 3 * kRowGap;  // the items page, the longest

// x is the left edge and y the vertical middle, unlike ScreenParts::at, where both mean the
// centre. Texts of different widths can so share one left edge.
UiPlace leftAt(float x, float y, float w, float h) {
    return {.anchor = {0, 0}, .position = {x, y}, .size = {w, h}, .pivot = {0.0f, 0.5f}};
}

// The box is 1.4 times the font size high and 370 wide: it ends at 620, 18 units before the buy
// button's container at 638.
Text& line(Scene& scene, GameObject& row, const std::string& name, float y, const std::string& content,
           float size, Color color, bool bold) {
    Text& text =
        UiFactory::text(scene, name, row, leftAt(kTextLeft, y, 370, size * 1.4f), content, size, color);
    text.alignment = TextAnchor::MiddleLeft;
    text.bold = bold;
    return text;
}

// One item panel: a card with its picture in a medallion, a name, a line about it, and on the right
// "Container/BuyBtn" with its label "Text" and, for coin prices, the "coin" icon and the "tick"
// shown once the item is owned or maxed.
struct Row {
    // Plain pointers for use while the page is being built. What has to last is handed to the
    // store script.
    GameObject* panel;
    GameObject* picture;
    Button* buy;
};

Row row(Scene& scene, GameObject& page, const std::string& name, int index, Color medal,
        const std::string& title, const std::string& about, const std::string& price, bool coinPrice,
        float height = kRowHeight, float gap = kRowGap) {
    // The top of the row, as the card's pivot is on its upper edge. With the default sizes, rows 0
    // to 3 start at 0, 272, 544 and 816.
    const float y = index * (height + gap);
    Image& card = UiFactory::image(
        scene, name, page,
        {.anchor = {0.5f, 0.0f}, .position = {0, y}, .size = {kRowWidth, height}, .pivot = {0.5f, 0.0f}},
        UiTheme::card());
    GameObject& panel = card.gameObject();
    GameObject& picture = UiFactory::image(scene, "Picture", panel,
                                           {.anchor = {0, 0.5f}, .position = {125, 0}, .size = {184, 184}},
                                           UiTheme::medallion(medal))
                              .gameObject();
    // Offsets from the middle keep the two lines together in rows of different heights: in a 250
    // high row the name is centred at 73 and the line about it at 131, in a 290 high one at 93 and
    // 151.
    line(scene, panel, "Name", height * 0.5f - 52.0f, title, 46.0f, Palette::Ink, true);
    line(scene, panel, "About", height * 0.5f + 6.0f, about, 33.0f, Palette::InkSoft, false);

    GameObject& container = UiFactory::element(
        scene, "Container", panel, {.anchor = {1, 0.5f}, .position = {-152, 0}, .size = {260, 132}});
    // coinPrice picks the colour here and the coin and tick below; a real-money price has neither
    // icon and keeps its label where UiFactory put it.
    Button& buy = UiFactory::button(
        scene, "BuyBtn", container, {.anchor = Frame::kCentre, .size = {260, 132}},
        UiTheme::button(coinPrice ? Palette::ButtonPrimary : Palette::ButtonWarm), price, 54.0f);
    // An owned or maxed item's button stays bright enough to read "Saved" or "Max" on it.
    buy.disabledTint = Color{0.86f, 0.9f, 0.86f, 0.8f};
    if (coinPrice) {
        // The price sits right of the coin; the tick takes the coin's place once owned.
        if (Transform* label = buy.transform().find("Text")) {
            // Moves the label 36 to the right and takes 92 off its width, which makes room on the
            // left for the coin centred at 58.
            RectTransform& rt = *label->gameObject().getComponent<RectTransform>();
            rt.setAnchoredPosition({36, -4});
            rt.setSizeDelta({-92, 0});
        }
        UiFactory::image(scene, "coin", buy.gameObject(),
                         {.anchor = {0, 0.5f}, .position = {58, -4}, .size = {68, 68}},
                         UiTheme::icon(IconKind::Coin, Palette::Gold));
        // Shares the coin's spot, so the two must not be active together. It starts hidden, which
        // is the look of an item still for sale.
        UiFactory::image(scene, "tick", buy.gameObject(),
                         {.anchor = {0, 0.5f}, .position = {58, -4}, .size = {64, 64}},
                         UiTheme::icon(IconKind::Check, Palette::White))
            .gameObject()
            .setActive(false);
    }
    return {&panel, &picture, &buy};
}

void icon(Scene& scene, GameObject& parent, const std::string& name, IconKind kind, Color color, Vec2 at,
          float size) {
    UiFactory::image(scene, name, parent, {.anchor = Frame::kCentre, .position = at, .size = {size, size}},
                     UiTheme::icon(kind, color));
}

// A small round badge on a picture's corner: what an upgrade does.
void cornerBadge(Scene& scene, GameObject& picture, IconKind kind, Color color) {
    // The badge's centre is 22 units inside the picture's lower right corner and its radius is 37,
    // so it sticks out 15 past both edges.
    GameObject& badge = UiFactory::image(scene, "Badge", picture,
                                         {.anchor = {1, 1}, .position = {-22, -22}, .size = {74, 74}},
                                         UiTheme::roundButton(color, kind))
                            .gameObject();
    badge.getComponent<Image>()->raycastTarget = false;
}

// Four pips, 40 wide with 12 between them, start at 250, 302, 354 and 406. All begin in the empty
// colour; the returned Refs, in order from left to right, let the store script change them.
std::vector<Ref<Image>> steps(Scene& scene, GameObject& panel, float y) {
    std::vector<Ref<Image>> pips;
    for (int i = 0; i < 4; ++i) {
        Sprite pip = UiTheme::badge(Palette::StarEmpty);
        pip.outlineWidth = 4.0f;
        pips.emplace_back(&UiFactory::image(scene, "Step" + std::to_string(i + 1), panel,
                                            leftAt(kTextLeft + 52.0f * i, y, 40, 40), pip));
    }
    return pips;
}

// All three rows must pass the same height and gap, because row() works out each position from its
// own arguments alone. The prices and amounts written here are starting texts in the labels;
// nothing in this function charges them.
void energyPage(Scene& scene, GameObject& page, StoreWindowScript& store) {
    Row refill = row(scene, page, "EnergyRefilItem", 0, Palette::ButtonSecondary, "Energy Refill",
                     "Fill up your energy", "100", true, kEnergyRow, kEnergyGap);
    icon(scene, *refill.picture, "Lightning", IconKind::Lightning, Palette::Gold, {0, 0}, 130);
    store.EnergyRefilItem = refill.panel;

    Row capacity = row(scene, page, "EnereyCapacityItem", 1, Palette::Magic.darker(0.1f), "Energy Capacity",
                       "30 \u2192 35 energy", "100", true, kEnergyRow, kEnergyGap);
    icon(scene, *capacity.picture, "Lightning", IconKind::Lightning, Palette::Gold, {-6, 0}, 124);
    cornerBadge(scene, *capacity.picture, IconKind::Plus, Palette::ButtonPrimary);
    store.EnereyCapacityItem = capacity.panel;
    // Finds the line that row() made, so the name has to match the one used there: the result is
    // dereferenced straight away. The regain row below relies on the same name.
    store.capacityDetail = capacity.panel->transform().find("About")->gameObject().getComponent<Text>();
    // Centred at 145 + 70 = 215 in the 290 high row, under the line about the item, which is
    // centred at 151.
    store.capacitySteps = steps(scene, *capacity.panel, kEnergyRow * 0.5f + 70.0f);

    Row regain = row(scene, page, "EnergyRegainItem", 2, Palette::ButtonPrimary, "Refill Speed",
                     "10 \u2192 9 min a unit", "50", true, kEnergyRow, kEnergyGap);
    icon(scene, *regain.picture, "Lightning", IconKind::Lightning, Palette::Gold, {-6, 0}, 124);
    cornerBadge(scene, *regain.picture, IconKind::Restart, Palette::ButtonSecondary);
    store.EnergyRegainItem = regain.panel;
    store.regainDetail = regain.panel->transform().find("About")->gameObject().getComponent<Text>();
    store.regainSteps = steps(scene, *regain.panel, kEnergyRow * 0.5f + 70.0f);
}

// item is a reference to a field of the store script, so one function can fill a different field
// for each duck.
void duckRow(Scene& scene, GameObject& page, const std::string& name, int index, Color skin,
             const std::string& title, const std::string& about, int price, Ref<GameObject>& item) {
    Row duck = row(scene, page, name, index, skin.darker(0.05f).lighter(0.2f), title, about,
                   std::to_string(price), true);
    // Replaces the whole sprite that row() set, so the ducks share one water-coloured medallion
    // and differ by the bird on it.
    duck.picture->getComponent<Image>()->sprite = UiTheme::medallion(Palette::WaterLight.darker(0.1f));
    GameObject& art =
        UiFactory::element(scene, "Duck", *duck.picture, {.anchor = Frame::kCentre, .size = {160, 160}});
    art.addComponent<DuckPortrait>().body = skin;
    item = duck.panel;
}

void itemsPage(Scene& scene, GameObject& page, StoreWindowScript& store) {
    // Row numbers must be unique within a page and run on without a hole, since each is multiplied
    // into a position. The prices come from the script's constants, so the labels follow when
    // those change.
    duckRow(scene, page, "BuyYellowDuckItem", 0, Palette::Duck, "Yellow Duck", "The classic sunny skin",
            StoreWindowScript::kYellowDuckPrice, store.BuyYellowDuckItem);
    duckRow(scene, page, "BuyWhiteDuckItem", 1, Palette::DuckWhite, "White Duck", "Soft as a cloud",
            StoreWindowScript::kWhiteDuckPrice, store.BuyWhiteDuckItem);
    duckRow(scene, page, "BuyGreenDuckItem", 2, Palette::DuckGreen, "Green Duck", "Fresh from the pond",
            StoreWindowScript::kGreenDuckPrice, store.BuyGreenDuckItem);

    // Row 3 starts at 816 and ends at 1066, exactly the height reserved in kPagesHeight. A fifth
    // row would need that constant to grow.
    Row hammer = row(scene, page, "BuyHammerItem", 3, Palette::ButtonWarm, "Skip Hammer",
                     "Skips a level for you", std::to_string(StoreWindowScript::kSkipHammerPrice), true);
    icon(scene, *hammer.picture, "Hammer", IconKind::Hammer, Palette::MetalDark, {0, 4}, 130);
    store.BuyHammerItem = hammer.panel;
    // A third line that the other items lack, centred at 200 and 47.6 high, so it starts at about
    // 176, clear of the line about the item, which ends near 154. The script gets the label to
    // keep the count current.
    Text& owned = line(scene, *hammer.panel, "Owned", kRowHeight * 0.8f, "Owned: 0", 34.0f,
                       Palette::ButtonSecondary.darker(0.45f), true);
    store.hammersOwned = &owned;
}

// A heap of coins, more for the bigger pack.
void coinHeap(Scene& scene, GameObject& picture, int coins) {
    // Offsets from the picture's centre, with positive y downwards: two coins below and one above,
    // or rows of three, two and one. They are listed from the bottom up, so the upper coins are
    // made after those they rest on.
    const Vec2 small[] = {{-30, 26}, {30, 26}, {0, -18}};
    const Vec2 large[] = {{-44, 34}, {0, 34}, {44, 34}, {-22, -4}, {22, -4}, {0, -42}};
    // The count must not exceed 6, the length of the longer list. Up to 3 coins use the short list
    // at size 84; more use the long one at 70, and still fit the 184 wide picture: 44 + 35 = 79 on
    // each side of the centre.
    const Vec2* at = coins <= 3 ? small : large;
    for (int i = 0; i < coins; ++i)
        icon(scene, picture, "Coin" + std::to_string(i + 1), IconKind::Coin, Palette::Gold, at[i],
             coins <= 3 ? 84 : 70);
}

void coinsPage(Scene& scene, GameObject& page, StoreWindowScript& store) {
    // Two taller rows fill this page: they start at 0 and 374 and end at 704, which leaves room
    // for the note below.
    constexpr float kTall = 330.0f;
    constexpr float kGap = 44.0f;
    // The price is fixed text in dollars, and passing false for coinPrice leaves out the coin and
    // the tick.
    Row small = row(scene, page, "Buy500GoldItem", 0, Palette::ButtonSecondary, "500 Coins",
                    "A pocketful of gold", "$0.99", false, kTall, kGap);
    coinHeap(scene, *small.picture, 3);
    store.Buy500GoldItem = small.panel;

    Row big = row(scene, page, "Buy1500GoldItem", 1, Palette::ButtonDanger, "1500 Coins", "A chest of gold",
                  "$2.49", false, kTall, kGap);
    coinHeap(scene, *big.picture, 6);
    store.Buy1500GoldItem = big.panel;
    // Centred 8 units under the panel's top edge and 66 high, so the tag rises into the gap
    // between the rows. The gap of 44 leaves room for that, even with the tilt.
    GameObject& best = UiFactory::image(scene, "BestValue", *big.panel,
                                        {.anchor = {1, 0}, .position = {-150, 8}, .size = {230, 66}},
                                        UiTheme::tag(Palette::ButtonDanger))
                           .gameObject();
    best.transform().setLocalRotation(6.0f);
    Text& label = UiFactory::text(scene, "Text", best,
                                  {.anchor = Frame::kCentre, .position = {0, -3}, .size = {220, 60}},
                                  "BEST VALUE", 34.0f, Palette::White);
    label.bold = true;
    label.outlineWidth = 3.0f;
    label.outlineColor = Palette::ButtonDanger.darker(0.55f);

    // The place is worked out from the same height and gap as the rows: 2 * 374 + 40 = 788 is the
    // note's middle, so it covers 733 to 843.
    Text& note = Frame::bodyText(
        scene, page, "Note",
        {.anchor = {0.5f, 0.0f}, .position = {0, 2 * (kTall + kGap) + 40}, .size = {860, 110}},
        "Coin packs are paid with real money through your app store.", 34.0f);
    note.color = Palette::InkSoft;
    note.alignment = TextAnchor::MiddleCenter;
}

// The three tabs: a recessed strip with a raised pill on the chosen one; each shows its page.
void tabs(Scene& scene, GameObject& card, const std::vector<std::pair<std::string, GameObject*>>& pages) {
    Image& well =
        UiFactory::image(scene, "Tabs", card,
                         {.anchor = Frame::kTop, .position = {0, 262}, .size = {920, 116}}, UiTheme::well());
    well.sprite.cornerRadius = 58.0f;
    ToggleGroup& group = well.gameObject().addComponent<ToggleGroup>();
    // An equal share for each page: three pages give about 306.7, with centres near 153, 460 and
    // 767. The list must not be empty.
    const float width = 920.0f / static_cast<float>(pages.size());
    for (size_t i = 0; i < pages.size(); ++i) {
        const auto& [name, page] = pages[i];
        // A transparent image as the touch area. It is almost the whole share wide, so a tap
        // beside the letters still picks the tab.
        Image& area = UiFactory::image(
            scene, name + "Tab", well.gameObject(),
            {.anchor = {0, 0.5f}, .position = {width * (i + 0.5f), 0}, .size = {width - 8, 100}},
            UiTheme::backdrop(Palette::Transparent, Palette::Transparent));
        // The toggle sits on the transparent area, while its graphic is the pill, so the pill
        // shows only on the chosen tab.
        Toggle& toggle = area.gameObject().addComponent<Toggle>();
        Sprite pill = UiTheme::button(Palette::ButtonWarm);
        pill.cornerRadius = 48.0f;
        pill.bevel = 8.0f;
        pill.shadowOffset = {0, 6};
        toggle.graphic = &UiFactory::image(
            scene, "Chosen", area.gameObject(),
            {.anchor = Frame::kCentre, .position = {0, -4}, .size = {width - 16, 88}}, pill);
        // Made after the pill, since the letters belong on top of it. The page's name serves as
        // label text and, with "Tab" added, as object name.
        Text& label = UiFactory::text(
            scene, "Label", area.gameObject(),
            {.anchor = Frame::kCentre, .position = {0, -8}, .size = {width - 30, 70}}, name, 46.0f);
        label.bold = true;
        // The first page in the list is the one that is open at the start.
        toggle.isOn = i == 0;
        Ref<Text> labelRef(&label);
        Ref<GameObject> pageRef(page);
        // Holds Refs and not the loop's variables by reference, as the listener outlives this
        // function. Each part is tested on its own, so a missing label does not stop the page from
        // changing.
        auto show = [labelRef, pageRef](bool on) {
            if (Text* t = labelRef.get()) {
                // The chosen tab's white letters get their own edge on its bright pill.
                t->color = on ? Palette::White : Palette::InkSoft;
                t->outlineWidth = on ? 3.5f : 0.0f;
                t->outlineColor = Palette::ButtonWarm.darker(0.55f);
            }
            if (GameObject* p = pageRef.get()) p->setActive(on);
        };
        // isOn was set before a listener existed, so the starting look is applied by hand. This
        // hides the pages of the other tabs, which would otherwise lie over each other, and it
        // makes no click.
        show(toggle.isOn);
        toggle.onValueChanged.AddListener(show);
        // A tab chosen by a finger clicks; the group's own shuffle while the window hides does not.
        // (The strip goes inactive before the tabs under it do.)
        toggle.onValueChanged.AddListener([strip = Ref<GameObject>(&well.gameObject())](bool on) {
            if (on && strip && strip->activeInHierarchy()) SoundCue::play("ButtonClick");
        });
        // The tab joins the group last, when its state and listeners are in place, so the group
        // meets a first tab that is on and others that are off.
        toggle.group = &group;
    }
}

// The chip is centred 150 under the card's top edge, between the ribbon and the tabs. "0" is a
// starting text: the store script gets the label to write the real balance.
void balance(Scene& scene, GameObject& card, StoreWindowScript& store) {
    Image& chip =
        UiFactory::image(scene, "Balance", card,
                         {.anchor = Frame::kTop, .position = {0, 150}, .size = {400, 96}}, UiTheme::well());
    chip.sprite.cornerRadius = 48.0f;
    UiFactory::image(scene, "Coin", chip.gameObject(),
                     {.anchor = {0, 0.5f}, .position = {52, 0}, .size = {84, 84}},
                     UiTheme::icon(IconKind::Coin, Palette::Gold));
    Text& amount =
        UiFactory::text(scene, "Amount", chip.gameObject(),
                        {.anchor = Frame::kCentre, .position = {36, -2}, .size = {280, 80}}, "0", 56.0f);
    amount.bold = true;
    amount.color = Palette::Ink;
    store.balanceLabel = &amount;
}

// The title, ribbon, badge and text are all handed to the pop-up's script, so one box can take on
// a different look for each message. What is set here is the look for a failed purchase.
void resultPopUp(Scene& scene, GameObject& root, StoreWindowScript& store) {
    GameObject& layer = Frame::overlay(scene, root, "ErrorPopUp");
    GameObject& box = Frame::card(scene, layer, "Container", {780, 600});
    StoreErrorPopUpScript& popUp = layer.addComponent<StoreErrorPopUpScript>();
    popUp.title = &Frame::ribbon(scene, box, "Error", Palette::ButtonDanger, 520.0f);
    // ribbon() returns just its title text, so the band is looked up by the name ribbon() gives
    // it. It must run first, and the name must stay the same in both places.
    popUp.ribbon = box.transform().find("Header")->gameObject().getComponent<Image>();
    Image& badge = UiFactory::image(scene, "Badge", box,
                                    {.anchor = Frame::kTop, .position = {0, 200}, .size = {150, 150}},
                                    UiTheme::roundButton(Palette::ButtonDanger, IconKind::Close));
    badge.raycastTarget = false;
    badge.gameObject().addComponent<PopInEffect>();
    popUp.badge = &badge;
    Text& text =
        Frame::bodyText(scene, box, "Text", {.anchor = Frame::kTop, .position = {0, 340}, .size = {680, 110}},
                        "Not enough gold :(", 48.0f);
    text.bold = true;
    text.alignment = TextAnchor::MiddleCenter;
    popUp.text = &text;
    // The button asks the store script to close the pop-up and does not hide the layer itself, so
    // closing stays in one place.
    UiFactory::button(scene, "OkBtn", box,
                      {.anchor = Frame::kBottom, .position = {0, -100}, .size = {380, 140}},
                      UiTheme::button(Palette::ButtonSecondary), "OK", 60.0f)
        .onClick.AddListener([ref = Ref<StoreWindowScript>(&store)] {
            if (StoreWindowScript* s = ref.get()) s->closeErrorPopUp();
        });
    // Hidden on its own as well as through the root, so that showing the store does not show the
    // pop-up too.
    layer.setActive(false);
    store.ErrorPopUp = &layer;
}
}  // namespace

GameObject& StoreWindow::build(Scene& scene, GameObject& parent) {
    // Opens the bracket that endConstruction closes after the root has been hidden. An early
    // return between them would leave it open.
    scene.beginConstruction();
    IAPManager::addTo(scene);
    // The window gets a canvas of its own, so kSortingOrder decides what it covers in the menu
    // around it.
    GameObject& root = Frame::window(scene, parent, "StoreWindow", "Store", kSortingOrder);
    StoreWindowScript& store = root.addComponent<StoreWindowScript>();

    // 350 above the pages, 1066 for the longest one and 60 below make a card 1476 high.
    GameObject& box = Frame::card(scene, root, "Container", {990, kPagesTop + kPagesHeight + 60}, 40);
    Frame::ribbon(scene, box, "Store", Palette::ButtonWarm);
    // closeButton also adds the back key's action to the card, so it works together with this
    // button and needs no wiring here.
    store.closeBtn = &Frame::closeButton(scene, box, "CloseBtn");
    balance(scene, box, store);

    // With the pivot on its top edge, the element starts 350 below the card's top and grows
    // downwards. The three pages are stretched over this same area, and the tabs decide which one
    // is active.
    GameObject& pages = UiFactory::element(
        scene, "Pages", box,
        {.anchor = Frame::kTop, .position = {0, 350}, .size = {kRowWidth, 1260}, .pivot = {0.5f, 0}});
    GameObject& energy = UiFactory::stretched(scene, "EnergyPage", pages);
    GameObject& items = UiFactory::stretched(scene, "ItemsPage", pages);
    GameObject& coins = UiFactory::stretched(scene, "CoinsPage", pages);
    energyPage(scene, energy, store);
    itemsPage(scene, items, store);
    coinsPage(scene, coins, store);
    // The order here is the order of the tabs from left to right, and the first entry is the page
    // open at the start. It follows the page functions, so the pages are filled before two of them
    // are switched off.
    tabs(scene, box, {{"Energy", &energy}, {"Items", &items}, {"Coins", &coins}});

    resultPopUp(scene, root, store);
    // Hidden before the bracket closes, so construction ends with the window inactive and the menu
    // decides when to show it.
    root.setActive(false);
    scene.endConstruction();
    return root;
}
