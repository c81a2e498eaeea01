/*
 * Builds the energy meter, the out-of-energy pop-up and the objects that carry the energy manager
 * and the ad controller. The parts are joined in two ways: the meter's texts, the watch button and
 * the two controllers are marked with tags, while the pop-up's views and buttons are stored
 * straight into the fields of NoMoreEnergyScript. The pop-up stacks four views on one card and
 * leaves just the first of them active; the script switches between them later. closeOnBack ties
 * the back key to a pop-up and, in a level, to the level manager's wish to show it.
 */
#include "scenes/EnergyScreens.hpp"

#include "art/Palette.hpp"
#include "art/UiTheme.hpp"
#include "economy/CurrentEneregyOnClickScript.hpp"
#include "economy/EnergyManagerScript.hpp"
#include "economy/NoEnergyPopUpScript.hpp"
#include "economy/NoMoreEnergyScript.hpp"
#include "engine/Scene.hpp"
#include "level/LevelManagerScript.hpp"
#include "level/LevelScreenLookup.hpp"
#include "level/SunburstGraphic.hpp"
#include "scenes/ScreenParts.hpp"
#include "services/VidmintController.hpp"
#include "shell/IdleMotion.hpp"
#include "shell/LoadingSpinnerGraphic.hpp"
#include "ui/BackAction.hpp"
#include "ui/Button.hpp"
#include "ui/Image.hpp"
#include "ui/RectTransform.hpp"
#include "ui/Text.hpp"

namespace {
using SP = ScreenParts;
constexpr Vec2 kTop = ScreenParts::kTop;
constexpr Vec2 kBottom = ScreenParts::kBottom;
constexpr Vec2 kCentre = ScreenParts::kCentre;
constexpr Vec2 kTopRight = ScreenParts::kTopRight;
constexpr float kCardWidth = 860.0f;

// A big round picture: a badge face with an icon, for the pop-up's three moods.
Image& medallion(Scene& scene, GameObject& parent, const std::string& name, float y, Color face,
                 IconKind icon, Color iconColor) {
    // y: the centre, from the top of `parent`.
    Sprite s = UiTheme::roundButton(face, icon);
    s.iconColor = iconColor;
    s.iconSize = 0.56f;
    s.outlineWidth = 10.0f;
    s.outlineColor = Palette::White;
    return UiFactory::image(scene, name, parent, {.anchor = kTop, .position = {0, y}, .size = {250, 250}}, s);
}

// A heading over a line or two of explanation, in `group` (which covers the card).
void heading(Scene& scene, GameObject& group, float y, const std::string& title, const std::string& body,
             Color titleOutline) {
    // The title is 100 high around y and the body 130 high around y + 125, which leaves 10 between
    // them. For y = 560 the title spans 510 to 610 and the body 620 to 750.
    Text& head = SP::titleText(scene, group, "Title",
                               {.anchor = kTop, .position = {0, y}, .size = {780, 100}}, title, 76.0f);
    head.outlineColor = titleOutline;
    Text& line = SP::bodyText(scene, group, "Body",
                              {.anchor = kTop, .position = {0, y + 125}, .size = {720, 130}}, body, 44.0f);
    line.color = Palette::InkSoft;
}

// Each button made here lands on the same spot at the foot of the card, so at most one may be
// active at a time. noEnergyPopUp keeps to this by hiding the claim and error buttons before it
// returns.
Button& bigButton(Scene& scene, GameObject& card, const std::string& name, const std::string& label,
                  Color color, IconKind icon) {
    Button& button =
        UiFactory::button(scene, name, card, {.anchor = kBottom, .position = {0, -140}, .size = {600, 180}},
                          UiTheme::button(color), label, 68.0f);
    // The label is the button's first text; an icon rides on its left.
    if (icon != IconKind::None) {
        // The label moves 55 to the right to make room for the icon, which spans 47 to 137 from
        // the left edge. If no such child is found the label stays centred and the icon is still
        // added.
        if (Transform* text = button.transform().find("Text"))
            if (RectTransform* rt = text->gameObject().getComponent<RectTransform>())
                rt->anchoredPosition.x += 55.0f;
        UiFactory::image(scene, "Icon", button.gameObject(),
                         {.anchor = {0.0f, 0.5f}, .position = {92, -8}, .size = {90, 90}},
                         UiTheme::icon(icon, Palette::White));
    }
    IdleMotion::addTo(button.gameObject(), IdleMotion::Kind::Pulse, 0.035f, 1.2f);
    return button;
}
}  // namespace

GameObject& EnergyScreens::meter(Scene& scene, GameObject& parent, const UiPlace& place, Color backing) {
    GameObject& root = UiFactory::element(scene, "EnergyMeter", parent, place);
    // The pill is just a backing. It takes no pointer, so that taps belong to the counter button
    // laid over it.
    Image& body = UiFactory::stretchedImage(scene, "Pill", root, SP::pill(backing));
    body.raycastTarget = false;

    // The counter is a button over the whole pill: a tap shows the time left.
    Button& counter = UiFactory::button(scene, "CurrentEnergy", root, {.anchor = kCentre, .size = place.size},
                                        SP::pill(Palette::Transparent));
    counter.disabledTint = Palette::White;  // it is locked while the readout shows; it must not look off
    counter.pressedScale = 0.96f;
    // The text is narrower than the meter and shifted right to clear the bolt. On a meter 380 wide
    // it is 260 wide and starts 88 from the left edge, while the bolt ends at 77. A much narrower
    // place would leave little room for the figures.
    Text& amount =
        UiFactory::text(scene, "Amount", counter.gameObject(),
                        {.anchor = kCentre, .position = {28, -2}, .size = {place.size.x - 120, 80}}, "0/0",
                        54.0f, Palette::White);
    UiTheme::buttonLabel(amount, 54.0f);
    // The tag is the one link made here between this text and EnergyManagerScript; no reference is
    // stored, so a text without it would not be kept current.
    amount.gameObject().setTag(EnergyManagerScript::kCounterTag);
    Image& bolt = UiFactory::image(scene, "Icon", root,
                                   {.anchor = {0.0f, 0.5f}, .position = {18, -4}, .size = {118, 118}},
                                   UiTheme::icon(IconKind::Lightning, Palette::Gold));
    // The bolt overlaps the button, so it must let the pointer through or taps on it would be
    // lost.
    bolt.raycastTarget = false;
    IdleMotion::addTo(bolt.gameObject(), IdleMotion::Kind::Sway, 6.0f, 2.4f);

    // The name comes from the click script's own constant, so the object and the script that shows
    // it cannot drift apart. The readout is a sibling of the counter, not a child of it.
    Image& readout = UiFactory::image(scene, CurrentEneregyOnClickScript::kReadoutName, root,
                                      {.anchor = kBottom, .position = {20, 44}, .size = {250, 66}},
                                      SP::pill(Palette::Cream, 33.0f));
    readout.sprite.shadow = true;
    readout.sprite.shadowOffset = {0.0f, 6.0f};
    readout.raycastTarget = false;
    // The text is asked from the manager's class while building, so the readout has a current
    // value before any refresh through its tag.
    Text& time = UiFactory::text(scene, "Time", readout.gameObject(),
                                 {.anchor = kCentre, .position = {22, 0}, .size = {170, 60}},
                                 EnergyManagerScript::readoutTextNow(), 40.0f, Palette::Ink);
    time.bold = true;
    time.gameObject().setTag(EnergyManagerScript::kTimeLeftTag);
    UiFactory::image(scene, "Plus", readout.gameObject(),
                     {.anchor = {0.0f, 0.5f}, .position = {40, 0}, .size = {44, 44}},
                     UiTheme::badge(Palette::ButtonPrimary))
        .sprite.icon = IconKind::Plus;

    // Added last, when the readout it works with already exists under the same root.
    counter.gameObject().addComponent<CurrentEneregyOnClickScript>();
    return root;
}

// Each call makes another manager object; there is no check for one already in the scene, so a
// scene builder should call this once.
EnergyManagerScript& EnergyScreens::addEnergyManager(Scene& scene) {
    GameObject& object = scene.createObject("EnergyManager");
    object.setTag(EnergyManagerScript::kTag);
    return object.addComponent<EnergyManagerScript>();
}

VidmintController& EnergyScreens::addAdController(Scene& scene) {
    GameObject& object = scene.createObject("Vidmint");
    // The tag is how other code can find the controller without being handed the reference
    // returned here.
    object.setTag(VidmintController::kTag);
    return object.addComponent<VidmintController>();
}

// Builds the card, then the views for no energy, reward, error and loading, then the buttons, and
// at the end wires them into NoMoreEnergyScript. Scripts come last because they need the finished
// parts.
GameObject& EnergyScreens::noEnergyPopUp(Scene& scene, GameObject& canvas, PopUpOptions options) {
    GameObject& root = SP::screen(scene, canvas, kPopUpName, NoMoreEnergyScript::kTag);
    // Below the ribbon: the meter when the pop-up carries it, then the picture, the words and the
    // button. Every view covers the card, so they share its coordinates.
    const float lift = options.withMeter ? 140.0f : 0.0f;
    // The meter pushes picture and words down by 140 and the card grows by the same amount, so the
    // gap above the buttons stays equal. Without it the picture spans 205 to 455, the words end at
    // 750 and the button starts at 830 of 1060; with it these become 345 to 595, 890 and 970 of
    // 1200.
    const float pictureY = lift + 330.0f, wordsY = lift + 560.0f;
    GameObject& card = SP::card(scene, root, "Container", {kCardWidth, 1060.0f + lift}, 30.0f);
    SP::ribbon(scene, card, "Energy", Palette::ButtonSecondary);
    Button& close = SP::closeButton(scene, card);

    // The meter spans 138 to 242 and its readout hangs down to 319, still above the picture, which
    // starts at 345 in this case.
    if (options.withMeter)
        meter(scene, card, {.anchor = kTop, .position = {-40, 190}, .size = {380, 104}},
              Color::hex(0x2C6E91));

    // Out of energy: an empty bolt.
    GameObject& empty = UiFactory::stretched(scene, "NoEnergyTitle", card);
    Image& sad =
        medallion(scene, empty, "Picture", pictureY, Palette::StarEmpty, IconKind::Lightning, Palette::White);
    IdleMotion::addTo(sad.gameObject(), IdleMotion::Kind::Bob, 10.0f, 2.2f);
    Image& mark = UiFactory::image(scene, "Badge", sad.gameObject(),
                                   {.anchor = kTopRight, .position = {-24, 30}, .size = {86, 86}},
                                   UiTheme::badge(Palette::ButtonDanger));
    Text& zero = UiFactory::text(scene, "Text", mark.gameObject(), {.anchor = kCentre, .size = {80, 80}}, "0",
                                 50.0f, Palette::White);
    zero.bold = true;
    heading(scene, empty, wordsY, "Out of energy!", "Watch a short video and get 1 energy for free!",
            Color::hex(0x2C6E91));

    // The reward: a shining bolt, the words and the claim.
    Image& reward = UiFactory::image(scene, "RewardImage", card,
                                     {.anchor = kTop, .position = {0, pictureY}, .size = {250, 250}},
                                     SP::pill(Palette::Transparent));
    // This image draws nothing itself. It is the holder of the rays, the bolt and the +1 label, so
    // switching it off hides them together. It is a view part of its own, apart from the words in
    // RewardTitle, and both have to be shown for the reward.
    reward.raycastTarget = false;
    SunburstGraphic& rays =
        UiFactory::element(scene, "Shine", reward.gameObject(), {.anchor = kCentre, .size = {600, 600}})
            .addComponent<SunburstGraphic>();
    rays.rayColor = Palette::Gold.withAlpha(0.35f);
    rays.glowColor = Palette::MagicLight.withAlpha(0.7f);
    // The holder is 250 high, so a centre at 125 puts the bolt in its middle, over the rays made
    // before it.
    Image& bolt = medallion(scene, reward.gameObject(), "Bolt", 125.0f, Palette::Gold, IconKind::Lightning,
                            Palette::White);
    bolt.sprite.gradientTop = Palette::Gold.lighter(0.3f);
    bolt.sprite.gradientBottom = Palette::GoldDark;
    IdleMotion::addTo(bolt.gameObject(), IdleMotion::Kind::Pulse, 0.05f, 1.4f);
    Image& plus = UiFactory::image(scene, "Amount", reward.gameObject(),
                                   {.anchor = kTopRight, .position = {-6, 36}, .size = {130, 90}},
                                   SP::pill(Palette::ButtonPrimary, 45.0f));
    plus.sprite.outlineWidth = 6.0f;
    plus.sprite.outlineColor = Palette::White;
    Text& one = UiFactory::text(scene, "Text", plus.gameObject(), {.anchor = kCentre, .size = {120, 84}},
                                "+1", 56.0f, Palette::White);
    one.bold = true;
    GameObject& thanks = UiFactory::stretched(scene, "RewardTitle", card);
    heading(scene, thanks, wordsY, "You got it!", "Thanks for watching: here is 1 energy.",
            Palette::DinoDark);

    // No ad to be had.
    GameObject& error = UiFactory::stretched(scene, "ErrorTitle", card);
    medallion(scene, error, "Picture", pictureY, Palette::ButtonDanger.lighter(0.1f), IconKind::Close,
              Palette::White);
    heading(scene, error, wordsY, "No video right now",
            "Check your connection and try again later. Energy also refills over time.", Palette::LavaDark);

    // Fetching the ad.
    GameObject& loading = UiFactory::stretched(scene, "Loading", card);
    UiFactory::element(scene, "Spinner", loading,
                       {.anchor = kTop, .position = {0, pictureY}, .size = {200, 200}})
        .addComponent<LoadingSpinnerGraphic>();
    SP::titleText(scene, loading, "Text", {.anchor = kTop, .position = {0, wordsY}, .size = {700, 100}},
                  "Loading...", 70.0f)
        .outlineColor = Color::hex(0x2C6E91);

    Button& watch = bigButton(scene, card, "WatchAdBtn", "Watch Ad", Palette::ButtonPrimary, IconKind::Play);
    // The tag marks this button for VidmintController, while the pop-up script gets it by
    // reference further down.
    watch.gameObject().setTag(VidmintController::kWatchButtonTag);
    Image& badge = UiFactory::image(scene, "AdBadge", watch.gameObject(),
                                    {.anchor = kTopRight, .position = {-20, -4}, .size = {104, 62}},
                                    SP::pill(Palette::Gold, 20.0f));
    badge.sprite.outlineWidth = 5.0f;
    badge.sprite.outlineColor = Palette::White;
    badge.transform().setLocalRotation(10.0f);
    Text& ad = UiFactory::text(scene, "Label", badge.gameObject(), {.anchor = kCentre, .size = {96, 56}},
                               "AD", 36.0f, Palette::Ink);
    ad.bold = true;
    Button& claim = bigButton(scene, card, "ClaimBtn", "Claim", Palette::ButtonPrimary, IconKind::Check);
    Button& errorClose =
        bigButton(scene, card, "ErrorCloseBtn", "OK", Palette::ButtonSecondary, IconKind::None);

    // Only the out-of-energy view shows when the pop-up opens: its script's start, which hides the
    // others too, runs after the frame that opens it has been drawn.
    for (GameObject* later :
         {&thanks, &claim.gameObject(), &reward.gameObject(), &error, &errorClose.gameObject(), &loading})
        later->setActive(false);

    // The script receives each view and button it has to switch. A new view needs a field here and
    // a place in the list above, or it would show on top of the first one when the pop-up opens.
    NoMoreEnergyScript& popUp = root.addComponent<NoMoreEnergyScript>();
    root.addComponent<NoEnergyPopUpScript>();
    popUp.isFromLevel = options.isFromLevel;
    popUp.closeBtn = &close;
    popUp.watchAdBtn = &watch;
    popUp.claimRewardBtn = &claim;
    popUp.errorCloseBtn = &errorClose;
    popUp.noEnergyTitle = &empty;
    popUp.rewardTitle = &thanks;
    popUp.errorTitle = &error;
    popUp.rewardImage = &reward;
    popUp.loadingText = &loading;
    closeOnBack(scene, root, close);
    return root;
}

// Gives the pop-up a BackAction made of two closures: open tells whether the back key belongs to
// this pop-up, action carries the press out. Both keep the scene by reference, so it has to
// outlive the pop-up; the objects are held through Ref and tested before use, since they may be
// gone by then.
void EnergyScreens::closeOnBack(Scene& scene, GameObject& popUp, Button& close) {
    BackAction& back = popUp.addComponent<BackAction>();
    // Open while it shows, and in a level also on the frame before it shows: the level manager
    // wants it then, so a back press in between never reaches the screen under it.
    Ref<GameObject> root(&popUp);
    // A visible pop-up answers true at once. Otherwise the level manager's flag decides, and a
    // scene without a level manager, such as a menu, answers false, which leaves the back key to
    // others.
    back.open = [&scene, root] {
        if (root && root->activeSelf()) return true;
        LevelManagerScript* manager = LevelScreenLookup::levelManager(scene);
        return manager && manager->showNoEneregyPopUp;
    };
    Ref<Button> button(&close);
    // Pressing the real button keeps the back key and a tap on one path. If the button is gone or
    // refuses the press, as can happen before the pop-up shows, the manager's request is withdrawn
    // instead, so the pop-up does not appear after the player has backed out.
    back.action = [&scene, button] {
        if (button && button->press()) return;
        if (LevelManagerScript* manager = LevelScreenLookup::levelManager(scene))
            manager->setNoMoreEneregyStatus(false);
    };
}
