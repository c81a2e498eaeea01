/*
 * Builds a hidden window with four pages stacked in one card, of which only the star page starts
 * switched on. The page builders share helpers for the text lines and the bottom button, and each
 * bottom button calls one method of RateUsWindowScript. That script must exist, with its star
 * sprites set, before the pages are built, because they read a sprite from it and add their star
 * buttons to it. Its page pointers can be filled in only afterwards.
 */
#include "scenes/RateUsWindow.hpp"

#include <string>

#include "art/DuckPortrait.hpp"
#include "art/Palette.hpp"
#include "art/UiTheme.hpp"
#include "economy/CoinAccount.hpp"
#include "economy/RateUsScript.hpp"
#include "economy/RateUsWindowScript.hpp"
#include "engine/Scene.hpp"
#include "level/PopInEffect.hpp"
#include "level/SunburstGraphic.hpp"
#include "scenes/ScreenParts.hpp"
#include "shell/SoundCue.hpp"
#include "ui/Button.hpp"
#include "ui/Image.hpp"
#include "ui/Text.hpp"

namespace {
using Frame = ScreenParts;
using Action = void (RateUsWindowScript::*)();

// `shown` is true for one page only; the pages fill the same card, so two active ones would
// overlap.
GameObject& page(Scene& scene, GameObject& box, const std::string& name, bool shown) {
    GameObject& screen = UiFactory::stretched(scene, name, box);
    screen.setActive(shown);
    return screen;
}

// `y` is the centre of the title, and the explanation follows 120 below it. At the default 520 the
// title spans 465 to 575 and the explanation 580 to 700.
void headline(Scene& scene, GameObject& screen, const std::string& title, const std::string& line,
              float y = 520.0f) {
    Frame::titleText(scene, screen, "Title", {.anchor = Frame::kTop, .position = {0, y}, .size = {840, 110}},
                     title, 76.0f);
    Text& about =
        Frame::bodyText(scene, screen, "About",
                        {.anchor = Frame::kTop, .position = {0, y + 120}, .size = {800, 120}}, line, 44.0f);
    about.alignment = TextAnchor::MiddleCenter;
    about.color = Palette::InkSoft;
}

// The method to call is passed as a member pointer, so one listener serves the four pages. The Ref
// is tested at click time, and a click after the script has gone does nothing.
void action(Scene& scene, GameObject& screen, const std::string& name, const std::string& label, Color color,
            RateUsWindowScript& window, Action handler) {
    UiFactory::button(scene, name, screen,
                      {.anchor = Frame::kBottom, .position = {0, -120}, .size = {560, 170}},
                      UiTheme::button(color), label, 70.0f)
        .onClick.AddListener([self = Ref<RateUsWindowScript>(&window), handler] {
            if (RateUsWindowScript* w = self.get()) (w->*handler)();
        });
}

void duck(Scene& scene, GameObject& screen, bool wink) {
    Image& halo = UiFactory::image(scene, "Picture", screen,
                                   {.anchor = Frame::kTop, .position = {0, 320}, .size = {300, 300}},
                                   UiTheme::medallion(Palette::WaterLight));
    halo.raycastTarget = false;
    GameObject& art =
        UiFactory::element(scene, "Duck", halo.gameObject(), {.anchor = Frame::kCentre, .size = {250, 250}});
    DuckPortrait& portrait = art.addComponent<DuckPortrait>();
    portrait.wink = wink;
}

void starPage(Scene& scene, GameObject& box, RateUsWindowScript& window) {
    GameObject& screen = page(scene, box, "Screen1", true);
    duck(scene, screen, false);
    headline(scene, screen, "Enjoying Ferrowin?", "How do you like the game so far?");
    GameObject& row = UiFactory::element(scene, "Stars", screen,
                                         {.anchor = Frame::kTop, .position = {0, 800}, .size = {800, 150}});
    // Centres run from 80 to 720 in steps of 160, which spreads the stars evenly over the 800 wide
    // row with 12 between them. They are appended from left to right, so index 0 of window.stars
    // is "Star1" and index 4 is "Star5".
    for (int i = 0; i < 5; ++i) {
        Button& star = UiFactory::button(
            scene, "Star" + std::to_string(i + 1), row,
            {.anchor = {0, 0.5f}, .position = {80.0f + 160.0f * i, 0}, .size = {148, 148}}, window.starOn);
        window.stars.emplace_back(&star);
    }
    action(scene, screen, "RateBtn", "Rate", Palette::ButtonPrimary, window,
           &RateUsWindowScript::clickedFirstRate);
}

void storePage(Scene& scene, GameObject& box, RateUsWindowScript& window) {
    GameObject& screen = page(scene, box, "Screen2", false);
    UiFactory::element(scene, "Rays", screen,
                       {.anchor = Frame::kTop, .position = {0, 330}, .size = {620, 620}})
        .addComponent<SunburstGraphic>();
    // The stars form an arch: y grows downwards, so the middle one at 300 is highest and the outer
    // ones at 380 are lowest. The steps of 130 equal the star width, so neighbours meet without
    // overlapping sideways.
    const float x[5] = {-260, -130, 0, 130, 260}, y[5] = {380, 330, 300, 330, 380};
    for (int i = 0; i < 5; ++i) {
        Image& star = UiFactory::image(scene, "Star" + std::to_string(i + 1), screen,
                                       {.anchor = Frame::kTop, .position = {x[i], y[i]}, .size = {130, 130}},
                                       UiTheme::starOn());
        star.raycastTarget = false;
        star.gameObject().addComponent<PopInEffect>();
    }
    headline(scene, screen, "Thank you!", "Would you say so on the store page? It helps us a lot!");
    action(scene, screen, "RateOnStoreBtn", "Rate Now", Palette::ButtonWarm, window,
           &RateUsWindowScript::clickedSecondRate);
}

void claimPage(Scene& scene, GameObject& box, RateUsWindowScript& window) {
    GameObject& screen = page(scene, box, "Screen3", false);
    UiFactory::element(scene, "Rays", screen,
                       {.anchor = Frame::kTop, .position = {0, 400}, .size = {640, 640}})
        .addComponent<SunburstGraphic>();
    // Two coins side by side with a third above them; at 170 wide and 140 apart, the lower two
    // overlap by 30.
    const Vec2 coins[] = {{-70, 450}, {70, 450}, {0, 360}};
    for (int i = 0; i < 3; ++i) {
        Image& coin = UiFactory::image(scene, "Coin" + std::to_string(i + 1), screen,
                                       {.anchor = Frame::kTop, .position = coins[i], .size = {170, 170}},
                                       UiTheme::icon(IconKind::Coin, Palette::Gold));
        coin.raycastTarget = false;
        coin.gameObject().addComponent<PopInEffect>();
    }
    // Placed lower than on the other pages: the coins reach down to 535, and a title centred at
    // 520 would start at 465 and run into them. At 600 it starts at 545. The amount is built from
    // kRewardCoins, so the text follows the constant.
    headline(scene, screen, "+" + std::to_string(RateUsWindowScript::kRewardCoins) + " coins",
             "A little thank-you gift for your rating", 600.0f);
    action(scene, screen, "ClaimBtn", "Claim", Palette::ButtonPrimary, window,
           &RateUsWindowScript::clickedClaim);
}

void badRatePage(Scene& scene, GameObject& box, RateUsWindowScript& window) {
    GameObject& screen = page(scene, box, "ScreenBadRate", false);
    duck(scene, screen, true);
    headline(scene, screen, "Thanks for telling us!", "We will keep working to make Ferrowin better.");
    // Leaves through close, the same method the round close button uses.
    action(scene, screen, "OkBtn", "OK", Palette::ButtonSecondary, window, &RateUsWindowScript::close);
}
}  // namespace

GameObject& RateUsWindow::build(Scene& scene, GameObject& parent) {
    scene.beginConstruction();
    GameObject& root = Frame::window(scene, parent, "RateUsWindow", "RateUs", kSortingOrder);
    RateUsWindowScript& window = root.addComponent<RateUsWindowScript>();
    root.addComponent<RateUsScript>();
    // Set before starPage runs, since it passes starOn to the star buttons as their first look.
    window.starOn = UiTheme::starOn();
    window.starOff = UiTheme::starOff();

    GameObject& box = Frame::card(scene, root, "Container", {940, 1180});
    Frame::ribbon(scene, box, "Rate Us", Palette::PanelHeader);
    starPage(scene, box, window);
    storePage(scene, box, window);
    claimPage(scene, box, window);
    badRatePage(scene, box, window);
    // The result of find is used directly, so these names must be exactly the ones the page
    // builders give; renaming a page means changing both places.
    window.Screen1 = &box.transform().find("Screen1")->gameObject();
    window.Screen2 = &box.transform().find("Screen2")->gameObject();
    window.Screen3 = &box.transform().find("Screen3")->gameObject();
    window.ScreenBadRate = &box.transform().find("ScreenBadRate")->gameObject();
    // Goes through the script's close instead of hiding the root here, so this button and "OK"
    // close the window in the same way.
    Frame::closeButton(scene, box, "CloseBtn").onClick.AddListener([self = Ref<RateUsWindowScript>(&window)] {
        SoundCue::play("ExitButtonClick");
        if (RateUsWindowScript* w = self.get()) w->close();
    });
    root.setActive(false);
    scene.endConstruction();
    return root;
}
