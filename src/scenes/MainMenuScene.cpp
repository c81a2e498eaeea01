/*
 * Builds the menu scene in code and wires its buttons to the menu script. build() makes the
 * manager object first, because the helpers that add buttons take a Ref to its script and copy it
 * into their listeners. The side buttons must come before the windows, since windows() looks up
 * "PromoBtn" by name to give it its tap. The windows sit on a canvas of their own at order 20 and
 * the daily rewards on another at 21, so the calendar lies over them.
 */
#include "scenes/MainMenuScene.hpp"

#include <functional>
#include <iostream>
#include <string>

#include "art/Palette.hpp"
#include "art/UiTheme.hpp"
#include "economy/DailyRewardButtonHint.hpp"
#include "economy/RateUsWindowScript.hpp"
#include "economy/StoreWindowScript.hpp"
#include "engine/Camera.hpp"
#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "platform/DesktopLauncher.hpp"
#include "platform/SaveAndLoad.hpp"
#include "platform/Settings.hpp"
#include "scenes/DailyRewardsWindow.hpp"
#include "scenes/EnergyScreens.hpp"
#include "scenes/LevelEditorScript.hpp"
#include "scenes/MenuOnlineParts.hpp"
#include "scenes/MenuTopBar.hpp"
#include "scenes/PromoCodeWindow.hpp"
#include "scenes/QuitConfirmPopUp.hpp"
#include "scenes/RateUsWindow.hpp"
#include "scenes/SceneCatalog.hpp"
#include "scenes/SceneStage.hpp"
#include "scenes/ScreenParts.hpp"
#include "scenes/SettingsWindow.hpp"
#include "scenes/StoreWindow.hpp"
#include "services/vidmint.hpp"
#include "shell/AudioManager.hpp"
#include "shell/IdleMotion.hpp"
#include "shell/InfoWindowScript.hpp"
#include "shell/MainMenuHeroArt.hpp"
#include "shell/MainMenuScript.hpp"
#include "shell/SocialIconGraphic.hpp"
#include "shell/UpdateWIndowScript.hpp"
#include "shell/VersionChecker.hpp"
#include "shell/VersionLabelScript.hpp"
#include "shell/noticeScript.hpp"
#include "ui/Button.hpp"
#include "ui/Image.hpp"
#include "ui/Text.hpp"
#include "ui/UiEventSystem.hpp"
#include "ui/UiFactory.hpp"

namespace {
using SP = ScreenParts;
// x and y give the element's middle, not its corner: in the developer strip a button at x 910 and
// 230 wide runs from 795 to 1025, inside the strip's 1040.
UiPlace at(float x, float y, float w, float h) {
    return SP::at(x, y, w, h);
}
constexpr Vec2 kTop = ScreenParts::kTop;
constexpr Vec2 kBottom = ScreenParts::kBottom;
constexpr Vec2 kCentre = ScreenParts::kCentre;
const Color kFacebookBlue = Color::hex(0x1877F2);

// Runs `handler` on the menu when `button` is tapped, as long as the menu lives.
void onTap(Button& button, Ref<MainMenuScript> menu, void (MainMenuScript::*handler)()) {
    // The listener keeps a Ref and asks it at the moment of the tap, so a button that outlives the
    // menu script does nothing instead of calling into a destroyed object.
    button.onClick.AddListener([menu, handler] {
        if (MainMenuScript* m = menu.get()) (m->*handler)();
    });
}

void title(Scene& scene, GameObject& canvas) {
    Text& name = UiFactory::text(scene, "Title", canvas, at(540, 395, 1000, 230), "Ferrowin");
    UiTheme::title(name, 190.0f);
    IdleMotion::addTo(name.gameObject(), IdleMotion::Kind::Pulse, 0.02f, 3.0f);

    Image& ribbon = UiFactory::image(scene, "Tagline", canvas, at(540, 575, 600, 104),
                                     UiTheme::header(Palette::ButtonDanger));
    // The tagline's text is a child of the ribbon, so the tilt set here and the sway added below
    // turn both together.
    ribbon.transform().setLocalRotation(-2.0f);
    Text& line = UiFactory::text(scene, "Text", ribbon.gameObject(), at(300, 44, 560, 80), "Pull the pins!");
    UiTheme::buttonLabel(line, 52.0f);
    line.outlineWidth = 4.0f;  // its own edge on the bright ribbon
    line.outlineColor = Palette::ButtonDanger.darker(0.55f);
    IdleMotion::addTo(ribbon.gameObject(), IdleMotion::Kind::Sway, 2.0f, 3.2f);
}

// A round side button with its caption under it.
Button& sideButton(Scene& scene, GameObject& canvas, const std::string& name, Vec2 at_, Color color,
                   IconKind icon, const std::string& caption) {
    // The parameter is called at_ because one called at would hide the function used in this call.
    Button& button = SP::roundButton(scene, canvas, name, at(at_.x, at_.y, 164, 164), color, icon);
    // y grows downwards, so 34 from the bottom anchor puts the caption's middle below the button's
    // edge: 56 high, it spans 6 to 62 under it. As a child it also follows the button's motion,
    // such as the wiggle of the daily gift.
    Text& label = UiFactory::text(scene, "Caption", button.gameObject(),
                                  {.anchor = kBottom, .position = {0, 34}, .size = {220, 56}}, caption);
    UiTheme::title(label, 38.0f);
    return button;
}

void sideButtons(Scene& scene, GameObject& canvas, Ref<MainMenuScript> menu) {
    onTap(sideButton(scene, canvas, "SettingsBtn", {104, 780}, Palette::Magic, IconKind::Gear, "Settings"),
          menu, &MainMenuScript::onSettingsClicked);
    Button& info =
        sideButton(scene, canvas, "InfoBtn", {104, 1050}, Palette::ButtonSecondary, IconKind::None, "Info");
    // This button is made with IconKind::None, so the letter drawn here is its only mark.
    Text& mark = UiFactory::text(scene, "Mark", info.gameObject(),
                                 {.anchor = kCentre, .position = {0, -6}, .size = {120, 120}}, "i", 96.0f,
                                 Palette::White);
    UiTheme::buttonLabel(mark, 96.0f);
    mark.outlineWidth = 6.0f;
    mark.outlineColor = Palette::ButtonSecondary.darker(0.55f);
    onTap(info, menu, &MainMenuScript::onInfoClicked);
    onTap(sideButton(scene, canvas, "StoreBtn", {976, 780}, Palette::ButtonWarm, IconKind::Cart, "Shop"),
          menu, &MainMenuScript::onStoreClicked);

    // The daily reward's place: a gift that wiggles for attention, with a badge, while a reward
    // waits to be claimed.
    Button& daily = sideButton(scene, canvas, "DailyRewardBtn", {976, 1050}, Palette::ButtonDanger,
                               IconKind::Gift, "Daily");
    // The hint is handed the motion here and the badge further down. Both sit on or under this
    // same button, so replacing either means setting the hint's pointer again.
    auto& hint = daily.gameObject().addComponent<DailyRewardButtonHint>();
    hint.wiggle = &IdleMotion::addTo(daily.gameObject(), IdleMotion::Kind::Sway, 7.0f, 1.3f);
    Image& badge = UiFactory::image(scene, "Badge", daily.gameObject(),
                                    {.anchor = {1.0f, 0.0f}, .position = {-34, 18}, .size = {62, 62}},
                                    UiTheme::badge(Palette::Gold));
    Text& bang = UiFactory::text(scene, "Text", badge.gameObject(), {.anchor = kCentre, .size = {60, 60}},
                                 "!", 44.0f, Palette::Ink);
    bang.bold = true;
    hint.badge = &badge.gameObject();
    // The window this shows is given to the script only near the end of build(), which is soon
    // enough because taps come after the scene is built.
    onTap(daily, menu, &MainMenuScript::showDailyRewardWindow);

    // Promo codes: a ticket's worth of coins (wired to its window with the windows).
    sideButton(scene, canvas, "PromoBtn", {104, 1320}, Palette::ButtonPrimary, IconKind::Star, "Codes");
}

void playButton(Scene& scene, GameObject& canvas, Ref<MainMenuScript> menu) {
    Button& play = UiFactory::button(scene, "PlayBtn", canvas, at(540, 1510, 640, 230),
                                     UiTheme::button(Palette::ButtonPrimary), "Play", 120.0f);
    // The white edge is set on this button's own Image and not in the theme, so other buttons in
    // the primary colour keep their look.
    play.getComponent<Image>()->sprite.outlineWidth = 8.0f;
    play.getComponent<Image>()->sprite.outlineColor = Palette::White;
    IdleMotion::addTo(play.gameObject(), IdleMotion::Kind::Pulse, 0.04f, 1.1f);
    onTap(play, menu, &MainMenuScript::onPlayClicked);
}

Button& socialButton(Scene& scene, GameObject& parent, const std::string& name, const UiPlace& place,
                     SocialIconGraphic::Kind kind) {
    Sprite face = UiTheme::roundButton(kFacebookBlue, IconKind::None);
    // The blue face is the starting point for either kind; Instagram replaces the fill and both
    // gradient colours. A further kind would show blue until it had a case here.
    if (kind == SocialIconGraphic::Kind::Instagram) {
        face.gradientTop = Color::hex(0x8A3AB9);
        face.gradientBottom = Color::hex(0xF58529);
        face.fill = Color::hex(0xCD486B);
    }
    Button& button = UiFactory::button(scene, name, parent, place, face);
    // The mark is stretched over the button, so it takes its size from place and needs no numbers
    // of its own.
    UiFactory::stretched(scene, "Mark", button.gameObject()).addComponent<SocialIconGraphic>().kind = kind;
    return button;
}

void socialLinks(Scene& scene, GameObject& canvas, Ref<MainMenuScript> menu) {
    // The pair is centred on x 540: 120 wide at 460 and 620, the buttons span 400 to 520 and 560
    // to 680, with 40 between them. The notice in the Info window repeats this spacing around its
    // own middle, 350.
    onTap(socialButton(scene, canvas, "FacebookBtn", at(460, 1730, 120, 120),
                       SocialIconGraphic::Kind::Facebook),
          menu, &MainMenuScript::onVisitFaceBookClicked);
    onTap(socialButton(scene, canvas, "InstagramBtn", at(620, 1730, 120, 120),
                       SocialIconGraphic::Kind::Instagram),
          menu, &MainMenuScript::onVisitInstagramClicked);
}

void versionLabel(Scene& scene, GameObject& canvas) {
    // The label starts empty and its text is left to the script added below, which sits on the
    // same object and is given the label to write to.
    Text& version =
        UiFactory::text(scene, "VersionLabel", canvas, at(540, 1862, 600, 50), "", 34.0f, Palette::White);
    version.bold = true;
    version.outlineWidth = 2.5f;  // readable wherever the backdrop's hills fall under it
    version.outlineColor = Color::hex(0x8A3B2B);
    version.gameObject().addComponent<VersionLabelScript>().versionLabel = &version;
}

// The development strip: open every level, clear the stored data, and the old test ad's points.
void developerStrip(Scene& scene, GameObject& canvas, Ref<MainMenuScript> menu, vidmint& ads) {
    Image& strip = UiFactory::image(scene, "DeveloperMenu", canvas, at(540, 272, 1040, 96),
                                    SP::pill(Color{0.1f, 0.05f, 0.15f, 0.55f}, 30.0f));
    // The buttons are placed by hand in the strip: 220 wide at 120 and 345, the first ends at 230
    // and the second starts at 235. Changing a width therefore means moving its neighbours. The
    // lambda holds scene and strip by reference, which is fine as long as it is called only inside
    // this function.
    auto small = [&](const std::string& name, float x, float w, Color color,
                     const std::string& label) -> Button& {
        return UiFactory::button(scene, name, strip.gameObject(), at(x, 48, w, 76), UiTheme::button(color),
                                 label, 34.0f);
    };
    onTap(small("OpenAllLevelsBtn", 120, 220, Palette::ButtonSecondary, "All levels"), menu,
          &MainMenuScript::onOPenAllLevelsClick);
    onTap(small("DeletePrefsBtn", 345, 220, Palette::ButtonDanger, "Clear data"), menu,
          &MainMenuScript::onDeleteShardPrefClick);
    // This one does not go through the menu script: it captures nothing and reaches the engine
    // through its global accessor, so it needs no Ref.
    small("LevelEditorBtn", 570, 220, Palette::ButtonWarm, "Editor").onClick.AddListener([] {
        Engine::get().loadScene(LevelEditorScript::kScene);
    });
    Text& points =
        UiFactory::text(scene, "Points", strip.gameObject(), at(740, 48, 100, 70), "0", 40.0f, Palette::Gold);
    points.bold = true;
    Button& more = small("MorePointsBtn", 910, 230, Palette::ButtonPrimary, "More Points");
    // The ad object exists in every menu, but this strip is the one place here that gives it a
    // button and a label. With the developer menu off, neither is set by this code.
    ads.BtnReward = &more;
    ads.TxtPoints = &points;
    Ref<vidmint> target(&ads);
    more.onClick.AddListener([target] {
        if (target) target->OnGetMorePointsClicked();
    });
}

// Plain pointers for wiring a window straight after it is made. No Window is kept once windows()
// returns; listeners that run later hold a Ref instead.
struct Window {
    GameObject* root;
    GameObject* card;
    Button* close;
};

// One window of the menu: a card over the dimmed menu, a ribbon, a picture, a line of text and
// its close button. `close` clears the window's flag.
Window window(Scene& scene, GameObject& canvas, const std::string& name, const std::string& tag,
              const std::string& heading, Color color, IconKind icon, const std::string& text,
              float height = 1000.0f) {
    GameObject& root = SP::screen(scene, canvas, name, tag);
    GameObject& card = SP::card(scene, root, "Container", {860, height}, 20);
    SP::ribbon(scene, card, heading, color);
    // No listener is added to the close button here, so each caller decides what closing means:
    // Info passes the button to its script, Update sends the tap to the version checker.
    Button& close = SP::closeButton(scene, card);
    Sprite picture = UiTheme::roundButton(color, icon);
    picture.outlineWidth = 10.0f;
    picture.outlineColor = Palette::White;
    // Measured from the card's top to the middle of each part, the picture spans 195 to 425 and
    // the message 455 to 605. Anything a caller adds has to start below that.
    UiFactory::image(scene, "Picture", card, {.anchor = kTop, .position = {0, 310}, .size = {230, 230}},
                     picture);
    SP::bodyText(scene, card, "Message", {.anchor = kTop, .position = {0, 530}, .size = {720, 150}}, text,
                 46.0f)
        .color = Palette::InkSoft;
    return {&root, &card, &close};
}

void windows(Scene& scene, Ref<MainMenuScript> menu) {
    GameObject& canvas =
        UiFactory::canvas(scene, MainMenuScene::kWindowsCanvasName, MainMenuScene::kWindowsSortingOrder);

    SettingsWindow::build(scene, canvas);
    // The store and the rate-us window are built hidden; the menu finds its windows by their tags
    // when it starts (active objects only) and hides them on its first frame.
    GameObject& store = StoreWindow::build(scene, canvas);
    // Set while the window is still hidden, so the callback is in place before setActive(true)
    // lets the window's scripts run. It passes the shown state on to the menu, which keeps the
    // flag.
    store.getComponent<StoreWindowScript>()->setStoreWindowStatus = [menu](bool shown) {
        if (MainMenuScript* m = menu.get()) m->setStoreWindowStatus(shown);
    };
    store.setActive(true);

    // Info: who made the game, and the same social links on a notice.
    Window info =
        window(scene, canvas, "InfoWindow", "Info", "Info", Palette::ButtonSecondary, IconKind::Heart,
               "Pull the pins, tame the water and the lava, and save the heroine and her ducks!", 1120);
    InfoWindowScript& infoScript = info.root->addComponent<InfoWindowScript>();
    infoScript.closeBtn = info.close;
    // The notice spans 675 to 905. The network time line, 76 high with its middle 70 above the
    // card's foot, starts at 1012 on this 1120 card; on the default 1000 it would start at 892 and
    // overlap the notice.
    GameObject& notice =
        UiFactory::image(scene, "Notice", *info.card,
                         {.anchor = kTop, .position = {0, 790}, .size = {700, 230}}, UiTheme::well())
            .gameObject();
    noticeScript& links = notice.addComponent<noticeScript>();
    UiFactory::text(scene, "Title", notice, at(350, 55, 640, 60), "Follow us!", 44.0f, Palette::Ink).bold =
        true;
    Ref<noticeScript> linkRef(&links);
    socialButton(scene, notice, "FacebookBtn", at(270, 150, 120, 120), SocialIconGraphic::Kind::Facebook)
        .onClick.AddListener([linkRef] {
            if (linkRef) linkRef->onVisitFaceBookClicked();
        });
    socialButton(scene, notice, "InstagramBtn", at(430, 150, 120, 120), SocialIconGraphic::Kind::Instagram)
        .onClick.AddListener([linkRef] {
            if (linkRef) linkRef->onVisitInstagramClicked();
        });

    // The online parts; the version check owns the update window's buttons.
    Ref<VersionChecker> version(
        &MenuOnlineParts::addTo(scene, MenuOnlineParts::networkTimeLine(scene, *info.card)));
    // The order matters on both sides of this step: the checker's setup needs the Info card for
    // the network time line, and the listeners below copy the Ref to the checker, so it has to
    // exist before them.
    Window update = window(scene, canvas, "UpdateWindow", "Update", "New Version", Palette::ButtonPrimary,
                           IconKind::Restart, "A new version of Ferrowin is out. Update now for new levels!");
    update.root->addComponent<UpdateWIndowScript>();
    // The window is closed through the checker and not hidden directly. If the checker is gone,
    // the cue still plays and nothing else happens.
    update.close->onClick.AddListener([version] {
        AudioManager::PlayCue("ExitButtonClick");
        if (version) version->closeVersionWindow();
    });
    Button& get = UiFactory::button(scene, "UpdateBtn", *update.card,
                                    {.anchor = kBottom, .position = {0, -140}, .size = {560, 170}},
                                    UiTheme::button(Palette::ButtonPrimary), "Update", 64.0f);
    get.onClick.AddListener([version] {
        if (version) version->OpenURL();
    });

    GameObject& rateUs = RateUsWindow::build(scene, canvas);
    rateUs.getComponent<RateUsWindowScript>()->setRateUsWindowStatus = [menu](bool shown) {
        if (MainMenuScript* m = menu.get()) m->setRateUsWindowStatus(shown);
    };
    rateUs.setActive(true);

    // Promo codes: their own window, opened by the menu's "Codes" button.
    GameObject& promo = PromoCodeWindow::build(scene, canvas);
    Ref<GameObject> promoWindow(&promo);
    // The button was made by sideButtons() on the other canvas, so it is found by name. If it is
    // renamed, or made after this point, the window is still built but no tap is attached to open
    // it.
    if (GameObject* button = scene.find("PromoBtn"))
        button->getComponent<Button>()->onClick.AddListener([promoWindow] {
            AudioManager::PlayCue("ButtonClick");
            if (GameObject* w = promoWindow.get()) w->setActive(true);
        });
}

// The daily-reward calendar over the menu; the daily reward button shows it.
GameObject& dailyRewardWindow(Scene& scene) {
    GameObject& canvas =
        UiFactory::canvas(scene, "DailyRewardWindow", MainMenuScene::kWindowsSortingOrder + 1);
    return DailyRewardsWindow::build(scene, canvas);
}
}  // namespace

void MainMenuScene::build(Scene& scene) {
    SceneStage::addScreenStage(scene);
    SceneStage::addMenuBackdrop(scene);

    GameObject& manager = scene.createObject("MainMenuManager");
    manager.setTag(MainMenuScript::kTag);
    MainMenuScript& script = manager.addComponent<MainMenuScript>();
    Ref<MainMenuScript> menu(&script);
    EnergyScreens::addEnergyManager(scene);
    EnergyScreens::addAdController(scene);
    vidmint& ads = scene.createObject("AdNetworkSetUp").addComponent<vidmint>();

    GameObject& canvas = UiFactory::canvas(scene, kCanvasName);
    title(scene, canvas);
    GameObject& picture = UiFactory::element(scene, "Picture", canvas, at(528, 1040, 620, 560));
    picture.addComponent<MainMenuHeroArt>();
    IdleMotion::addTo(picture, IdleMotion::Kind::Bob, 12.0f, 2.8f);
    sideButtons(scene, canvas, menu);
    playButton(scene, canvas, menu);
    socialLinks(scene, canvas, menu);
    versionLabel(scene, canvas);
    // The setting is read once, while the scene is built, so a change to it shows the next time
    // the menu is built.
    if (Settings::get().developerMenu()) developerStrip(scene, canvas, menu, ads);

    windows(scene, menu);
    script.dailyRewardWindow = &dailyRewardWindow(scene);
    MenuTopBar::Parts bar = MenuTopBar::build(scene, true);
    // This button and the side button "StoreBtn" share one handler, so the shop opens the same way
    // from either.
    if (bar.storeButton) onTap(*bar.storeButton, menu, &MainMenuScript::onStoreClicked);
    QuitConfirmPopUp::addTo(scene);
    UiEventSystem::ensure(scene);
}
