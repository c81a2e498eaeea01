/*
 * Builds the in-level interface on one canvas, one method per screen, and leaves the behaviour to
 * the components attached along the way. build calls those methods in drawing order, because a
 * part made later covers the ones made before it. The close button of the notice is the one place
 * where a click handler is added here; other buttons are reached through their object names, so a
 * rename has to be matched in the component that looks the name up. Labels and images that a
 * component needs directly are handed over as fields. The star times go to the notice alone.
 */
#include "scenes/LevelScreens.hpp"

#include "art/Palette.hpp"
#include "art/UiTheme.hpp"
#include "engine/Scene.hpp"
#include "level/HintsManager.hpp"
#include "level/LevelManagerScript.hpp"
#include "level/LevelSceneName.hpp"
#include "level/LevelScreenLookup.hpp"
#include "level/LevelStarDisplayScript.hpp"
#include "level/LoseMenuScript.hpp"
#include "level/PauseMenuScript.hpp"
#include "level/PopInEffect.hpp"
#include "level/ScreenAnimator.hpp"
#include "level/SkipBtnUIScript.hpp"
#include "level/SkipLevelPopUpScript.hpp"
#include "level/SunburstGraphic.hpp"
#include "level/WinMenuScript.hpp"
#include "level/Window_Confetti.hpp"
#include "level/notificnationManagerScript.hpp"
#include "level/starManager.hpp"
#include "level/topBarScript.hpp"
#include "scenes/EnergyScreens.hpp"
#include "scenes/ScreenParts.hpp"
#include "services/ShareButtonScript.hpp"
#include "ui/BackAction.hpp"
#include "ui/Button.hpp"
#include "ui/CanvasGroup.hpp"
#include "ui/Image.hpp"
#include "ui/RaisedSprite.hpp"
#include "ui/RectTransform.hpp"
#include "ui/Text.hpp"
#include "ui/UiFactory.hpp"

namespace {
// In these layouts y grows downwards: a part at kTop with y 560 is placed 560 below its parent's
// top edge, while a part at kBottom needs a negative y to stay inside its parent.
constexpr Vec2 kTop = ScreenParts::kTop;
constexpr Vec2 kBottom = ScreenParts::kBottom;
constexpr Vec2 kCentre = ScreenParts::kCentre;

// A random tip in a recessed field.
void tipField(Scene& scene, GameObject& window, float y) {
    // The well is a child of the window, so it moves and hides with it. It is 60 wider and 20
    // higher than the label centred in it, which leaves a rim of 30 at the sides and 10 above and
    // below the text.
    GameObject& well =
        UiFactory::image(scene, "Tip", window, {.anchor = kTop, .position = {0, y}, .size = {740, 190}},
                         UiTheme::well())
            .gameObject();
    Text& tip =
        ScreenParts::bodyText(scene, well, "HintLabel", {.anchor = kCentre, .size = {680, 170}}, "", 36.0f);
    tip.color = Palette::InkSoft;
    // The manager sits on the well and gets its label by reference. The pause and lose screens
    // both call tipField, so each has its own manager and label, and neither can overwrite the
    // other's tip.
    HintsManager& hints = well.addComponent<HintsManager>();
    hints.hintLabel = &tip;
}

// The pause screen's slide: down from above the screen on "start", back up on "end".
void addSlide(GameObject& root, GameObject& panel) {
    // The animator and the group sit on the root, but the one panel it moves is the card. What
    // else the root holds fades where it is instead of sliding away with the card.
    ScreenAnimator& animator = root.addComponent<ScreenAnimator>();
    animator.panels = {panel.getComponent<RectTransform>()};
    animator.group = &root.addComponent<CanvasGroup>();
    // The clips mirror each other: "end" begins at the offset and alpha where "start" stops, so
    // playing one after the other makes no jump. OutBack overshoots the resting place a little and
    // settles; InBack draws back before it leaves. Touch is off on the way out, so a leaving
    // screen takes no more presses.
    animator.clips = {
        {.trigger = "start",
         .from = {0, -1500},
         .to = {0, 0},
         .fromAlpha = 0.0f,
         .toAlpha = 1.0f,
         .duration = 0.45f,
         .ease = ScreenAnimator::Ease::OutBack,
         .touchable = true},
        {.trigger = "end",
         .from = {0, 0},
         .to = {0, -1500},
         .fromAlpha = 1.0f,
         .toAlpha = 0.0f,
         .duration = 0.35f,
         .ease = ScreenAnimator::Ease::InBack,
         .touchable = false},
    };
    // The value must match a trigger in the list above. Resting in "end" means the card is 1500
    // above its place, alpha is 0 and touches are off, which is the state "start" begins from.
    animator.restingClip = "end";
}

// Borrows the top bar's formatter, so the notice has no second time format that would have to be
// kept in step with it.
std::string starTimeText(float seconds) {
    return topBarScript::formatMinutesSeconds(seconds);
}

// A chip of the notice: n small stars over the time that earns them.
void starChip(Scene& scene, GameObject& parent, int stars, float seconds, float x) {
    // The count becomes part of the name (Stars3, Stars2, Stars1), so the chips stay distinct
    // although they share a parent.
    GameObject& chip =
        UiFactory::image(scene, "Stars" + std::to_string(stars), parent,
                         {.anchor = kTop, .position = {x, 560}, .size = {230, 150}}, UiTheme::well())
            .gameObject();
    for (int i = 0; i < stars; ++i) {
        // Centres the row for any count at a pitch of 56. Three stars land at -56, 0 and 56, two
        // at -28 and 28, one at 0. The stars are 60 wide, so neighbours overlap by 4.
        float sx = (static_cast<float>(i) - (stars - 1) * 0.5f) * 56.0f;
        UiFactory::image(scene, "Star", chip, {.anchor = kTop, .position = {sx, 45}, .size = {60, 60}},
                         UiTheme::starOn());
    }
    Text& time =
        UiFactory::text(scene, "Time", chip, {.anchor = kTop, .position = {0, 108}, .size = {210, 60}},
                        starTimeText(seconds), 40.0f, Palette::Ink);
    time.bold = true;
}
}  // namespace

// The scene must have its final name before this runs: pauseMenu and levelNotice read it once,
// while building, for their level labels. The returned canvas is the parent of the screens.
GameObject& LevelScreens::build(Scene& scene, const LevelInfo& level) {
    GameObject& canvas = UiFactory::canvas(scene, kCanvasName, kCanvasOrder);
    topBar(scene, canvas);
    countDown(scene, canvas);
    pauseMenu(scene, canvas);
    winMenu(scene, canvas);
    loseMenu(scene, canvas);
    // The pop-ups come after the win and lose screens so that they are drawn over them. Built
    // earlier, they would open behind the card of the lose screen, which holds the skip button.
    skipLevelPopUp(scene, canvas);
    noEnergyPopUp(scene, canvas);
    levelNotice(scene, canvas, level);
    return canvas;
}

GameObject& LevelScreens::topBar(Scene& scene, GameObject& canvas) {
    // With the pivot on the top edge, y 24 is the gap between the canvas top and the bar, and a
    // change of the bar's height grows it downwards without moving that edge.
    GameObject& bar =
        UiFactory::element(scene, "TopBar", canvas,
                           {.anchor = kTop, .position = {0, 24}, .size = {1040, 210}, .pivot = {0.5f, 0.0f}});
    bar.setTag("TopBar");
    // face is a local copy of the theme's header sprite, so the rounder corners apply to this bar
    // and not to the header ribbons elsewhere.
    Sprite face = UiTheme::header(Palette::PanelHeader);
    face.cornerRadius = 60.0f;
    UiFactory::stretchedImage(scene, "Background", bar, face);

    ScreenParts::roundButton(scene, bar, "MenuButton",
                             {.anchor = {0.0f, 0.5f}, .position = {105, -4}, .size = {150, 150}},
                             Palette::ButtonSecondary, IconKind::Pause);

    GameObject& level = UiFactory::element(scene, "CurrentLevel", bar,
                                           {.anchor = kTop, .position = {0, 62}, .size = {440, 90}});
    ScreenParts::titleText(scene, level, "Label", {.anchor = kCentre, .size = {440, 90}}, "Level: 1", 60.0f);

    GameObject& display = UiFactory::element(scene, "StarDisplay", bar,
                                             {.anchor = kTop, .position = {0, 148}, .size = {260, 76}});
    LevelStarDisplayScript& stars = display.addComponent<LevelStarDisplayScript>();
    // Pointers to the script's three separate fields let the loop below fill star1 to star3 by
    // index. They point into the component and are not used after the loop.
    Ref<GameObject>* slots[3] = {&stars.star1, &stars.star2, &stars.star3};
    // Places the stars at -86, 0 and 86; at 76 wide that leaves gaps of 10. The unlit slot and the
    // lit star share one place, with the lit one made second and so on top. Hiding a lit star
    // uncovers its empty slot, so the slot itself needs no reference.
    for (int i = 0; i < 3; ++i) {
        UiPlace place{.anchor = kCentre, .position = {(i - 1) * 86.0f, 0}, .size = {76, 76}};
        UiFactory::image(scene, "Slot" + std::to_string(i + 1), display, place, UiTheme::starOff());
        *slots[i] =
            &UiFactory::image(scene, "Star" + std::to_string(i + 1), display, place, UiTheme::starOn())
                 .gameObject();
    }

    GameObject& time = UiFactory::image(scene, "TimeContainer", bar,
                                        {.anchor = {1.0f, 0.5f}, .position = {-150, -4}, .size = {240, 110}},
                                        UiTheme::well())
                           .gameObject();
    Text& clock = UiFactory::text(scene, "Time", time, {.anchor = kCentre, .size = {220, 100}}, "00:00",
                                  60.0f, Palette::Ink);
    clock.bold = true;

    // Added last, when the pause button, level label, star display and time container it works
    // with already exist under the bar.
    bar.addComponent<topBarScript>();
    return bar;
}

// The label hangs directly on the canvas, without a screen root or dimming behind it. No component
// is added to drive it, so the code that counts has to reach it through its tag or the returned
// object.
GameObject& LevelScreens::countDown(Scene& scene, GameObject& canvas) {
    // The label's first text is the countdown's first number, so the ticks start at 4.
    Text& label = ScreenParts::titleText(
        scene, canvas, "CountDown", {.anchor = kTop, .position = {0, 560}, .size = {500, 360}}, "5", 280.0f);
    label.outlineColor = Palette::GoldDark.darker(0.3f);
    label.gameObject().setTag("CountDown");
    return label.gameObject();
}

GameObject& LevelScreens::pauseMenu(Scene& scene, GameObject& canvas) {
    GameObject& root = ScreenParts::screen(scene, canvas, "PauseMenu", "PauseMenu");
    GameObject& box = ScreenParts::card(scene, root, "Container", {860, 1080});
    ScreenParts::ribbon(scene, box, "Paused", Palette::ButtonSecondary);
    // There are two ways to resume, this corner cross and the large button further down. They
    // carry different names so that each can be looked up separately; a handler put on one does
    // not serve the other.
    ScreenParts::roundButton(scene, box, "ResumeBtn",
                             {.anchor = {1.0f, 0.0f}, .position = {-30, 30}, .size = {130, 130}},
                             Palette::ButtonDanger, IconKind::Close);
    // This text comes from the scene's name at build time, whereas the win and lose screens start
    // with the fixed text "Level: 1".
    ScreenParts::titleText(scene, box, "LevelLabel",
                           {.anchor = kTop, .position = {0, 215}, .size = {700, 100}},
                           LevelSceneName::label(scene.name()), 64.0f);
    UiFactory::button(scene, "ResumeBigBtn", box, {.anchor = kTop, .position = {0, 380}, .size = {560, 170}},
                      UiTheme::button(Palette::ButtonPrimary, IconKind::None), "Resume", 66.0f);
    UiFactory::button(scene, "RestartBtn", box, {.anchor = kTop, .position = {-145, 580}, .size = {270, 150}},
                      UiTheme::button(Palette::ButtonWarm, IconKind::Restart));
    UiFactory::button(scene, "GoToMainMenuBtn", box,
                      {.anchor = kTop, .position = {145, 580}, .size = {270, 150}},
                      UiTheme::button(Palette::ButtonSecondary, IconKind::Home));
    tipField(scene, box, 820);
    root.addComponent<PauseMenuScript>();
    // The box is passed as the moving panel, so it has to be finished as one tree: a part added to
    // the root instead of the box would fade but not slide.
    addSlide(root, box);
    return root;
}

GameObject& LevelScreens::winMenu(Scene& scene, GameObject& canvas) {
    GameObject& root = ScreenParts::screen(scene, canvas, "WinMenu", "WinMenu");
    // Made first, so the rays lie behind the confetti and the card. They are centred 430 above the
    // middle and measure 1300 against the card's width of 900, which lets them show around its
    // upper part.
    GameObject& rays = UiFactory::element(scene, "Rays", root,
                                          {.anchor = kCentre, .position = {0, -430}, .size = {1300, 1300}});
    rays.addComponent<SunburstGraphic>();
    // Behind the card: the shower frames the window and never covers its title and score.
    GameObject& shower = UiFactory::stretched(scene, "Confetti", root);
    Window_Confetti& confetti = shower.addComponent<Window_Confetti>();
    // A recipe, not an object: the lambda builds one new piece in the scene it is given. It
    // captures nothing, so it stays valid after winMenu has returned. Parent, position and colour
    // are not set here; they are up to the code that spawns the piece.
    confetti.confeti_PF = {"Confetti", [](Scene& s) -> GameObject& {
                               GameObject& piece = s.createObject("Confetti");
                               RectTransform& rt = piece.addComponent<RectTransform>();
                               rt.sizeDelta = {22.0f, 36.0f};
                               Image& image = piece.addComponent<Image>();
                               image.sprite.shape = ImageShape::RoundedRect;
                               image.sprite.cornerRadius = 5.0f;
                               // Without this a falling piece could take a tap meant for something
                               // behind it.
                               image.raycastTarget = false;
                               return piece;
                           }};
    // The colours offered for the pieces. The list can grow or shrink freely as far as this method
    // goes, since the prefab does not refer to it.
    confetti.colorArray = {Palette::Gold,         Palette::ButtonPrimary, Palette::ButtonSecondary,
                           Palette::ButtonDanger, Palette::Magic,         Palette::Dress,
                           Palette::ButtonWarm};

    GameObject& box = ScreenParts::card(scene, root, "Container", {900, 1160}, 60);
    ScreenParts::ribbon(scene, box, "Level Complete!", Palette::ButtonPrimary, 700.0f);
    ScreenParts::titleText(scene, box, "LevelNumber",
                           {.anchor = kTop, .position = {0, 200}, .size = {700, 90}}, "Level: 1", 60.0f);

    GameObject& row = UiFactory::element(scene, "StarsContainer", box,
                                         {.anchor = kTop, .position = {0, 390}, .size = {760, 280}});
    // The manager gets both looks of a star as sprites, so a slot is lit by swapping the sprite of
    // a single image. The top bar works differently: it stacks two images and hides the upper one.
    starManager& stars = row.addComponent<starManager>();
    stars.starOn = UiTheme::starOn();
    stars.starOff = UiTheme::starOff();
    // Read by column, one star per index. The middle star is larger (250 against 190) and, as y
    // grows downwards, its -20 puts it 50 above its neighbours at 30, giving an arch.
    const float x[3] = {-240.0f, 0.0f, 240.0f}, y[3] = {30.0f, -20.0f, 30.0f},
                size[3] = {190.0f, 250.0f, 190.0f};
    for (int i = 0; i < 3; ++i) {
        Image& slot = UiFactory::image(
            scene, "Star" + std::to_string(i + 1), row,
            {.anchor = kCentre, .position = {x[i], y[i]}, .size = {size[i], size[i]}}, UiTheme::starOff());
        slot.gameObject().addComponent<PopInEffect>();
        // The two lists run in parallel: index i is the same star, from left to right, once as an
        // image and once as its object. Add to both or to neither, or the indices drift apart.
        stars.stars.emplace_back(&slot);
        stars.starsObjects.emplace_back(&slot.gameObject());
    }

    ScreenParts::titleText(scene, box, "Score", {.anchor = kTop, .position = {0, 600}, .size = {760, 100}},
                           "Score: 0", 76.0f);
    Text& best =
        UiFactory::text(scene, "BestScore", box, {.anchor = kTop, .position = {0, 695}, .size = {760, 70}},
                        "Best Score: 0", 46.0f, Palette::InkSoft);
    best.bold = true;
    // Turns a copy of the theme's badge into a wide rounded label, since this one has to hold a
    // word. The lose screen's amount badge keeps the theme's shape.
    Sprite badge = UiTheme::badge();
    badge.shape = ImageShape::RoundedRect;
    badge.cornerRadius = 30.0f;
    // The marker is a child of the best-score label, not of the card, so it follows that label,
    // and its path is "BestScore/new". Its own text is a child in turn and tilts along with it.
    GameObject& marker =
        UiFactory::image(scene, "new", best.gameObject(),
                         {.anchor = {1.0f, 0.5f}, .position = {-40, -30}, .size = {170, 74}}, badge)
            .gameObject();
    marker.transform().setLocalRotation(12.0f);
    Text& fresh = UiFactory::text(scene, "Text", marker, {.anchor = kCentre, .size = {160, 70}}, "NEW!",
                                  40.0f, Palette::White);
    fresh.bold = true;

    // Bottom-anchored rows count upwards with negative y: this button at -300 stands above the row
    // of round ones at -120, and both keep their distance from the lower edge if the card's height
    // changes.
    UiFactory::button(scene, "NextLevelBtn", box,
                      {.anchor = kBottom, .position = {0, -300}, .size = {600, 170}},
                      UiTheme::button(Palette::ButtonPrimary), "Next Level", 64.0f);
    ScreenParts::roundButton(scene, box, "MainMenuBtn",
                             {.anchor = kBottom, .position = {-220, -120}, .size = {140, 140}},
                             Palette::ButtonSecondary, IconKind::Home);
    ScreenParts::roundButton(scene, box, "RestartBtn",
                             {.anchor = kBottom, .position = {0, -120}, .size = {140, 140}},
                             Palette::ButtonWarm, IconKind::Restart);
    // The share component goes on the button's own object, unlike the other buttons of this card,
    // which carry no extra component from here.
    ScreenParts::roundButton(scene, box, "ShareOnFaceBookBtn",
                             {.anchor = kBottom, .position = {220, -120}, .size = {140, 140}},
                             Palette::Magic.darker(0.15f), IconKind::Share)
        .gameObject()
        .addComponent<ShareButtonScript>();

    root.addComponent<WinMenuScript>();
    return root;
}

GameObject& LevelScreens::loseMenu(Scene& scene, GameObject& canvas) {
    GameObject& root = ScreenParts::screen(scene, canvas, "LoseMenu", "LoseMenu");
    GameObject& box = ScreenParts::card(scene, root, "Container", {880, 1180});
    ScreenParts::ribbon(scene, box, "Level Failed", Palette::ButtonDanger);
    ScreenParts::titleText(scene, box, "levelLabel",
                           {.anchor = kTop, .position = {0, 195}, .size = {700, 90}}, "Level: 1", 60.0f);
    UiFactory::image(scene, "Heart", box, {.anchor = kTop, .position = {0, 335}, .size = {180, 180}},
                     UiTheme::icon(IconKind::Heart, Palette::ButtonDanger.lighter(0.1f)));
    ScreenParts::titleText(scene, box, "Message", {.anchor = kTop, .position = {0, 470}, .size = {760, 80}},
                           "Oh no! Try again?", 56.0f);
    tipField(scene, box, 625);

    UiFactory::button(scene, "RestartBtn", box,
                      {.anchor = kBottom, .position = {0, -330}, .size = {580, 170}},
                      UiTheme::button(Palette::ButtonPrimary), "Try Again", 64.0f);
    ScreenParts::roundButton(scene, box, "MainMenuBtn",
                             {.anchor = kBottom, .position = {-140, -120}, .size = {140, 140}},
                             Palette::ButtonSecondary, IconKind::Home);

    // The button is made without an icon because the hammer is a separate image on top of it. That
    // gives SkipBtnUIScript an image it can change without touching the button's face.
    Button& skip = UiFactory::button(scene, "SkipBtn", box,
                                     {.anchor = kBottom, .position = {140, -120}, .size = {140, 140}},
                                     UiTheme::roundButton(Palette::ButtonWarm, IconKind::None));
    GameObject& skipObject = skip.gameObject();
    Image& hammer = UiFactory::image(scene, "Hammer", skipObject,
                                     {.anchor = kCentre, .position = {0, -6}, .size = {80, 80}},
                                     UiTheme::icon(IconKind::Hammer, Palette::White));
    // Anchored to the button's top right corner and parented to it, so the badge moves with the
    // button. It is made after the hammer and is therefore drawn above it.
    GameObject& badge =
        UiFactory::image(scene, "Badge", skipObject,
                         {.anchor = {1.0f, 0.0f}, .position = {-10, 14}, .size = {64, 64}}, UiTheme::badge())
            .gameObject();
    Text& amount = UiFactory::text(scene, "AmountLabel", badge, {.anchor = kCentre, .size = {60, 60}}, "0",
                                   32.0f, Palette::White);
    amount.bold = true;
    // The component gets both parts by reference, so renaming AmountLabel or Hammer does not
    // affect these two links. The "0" is just the text until a real amount is written.
    SkipBtnUIScript& badgeScript = skipObject.addComponent<SkipBtnUIScript>();
    badgeScript.AmountLabel = &amount;
    badgeScript.HammerImage = &hammer;

    root.addComponent<LoseMenuScript>();
    return root;
}

GameObject& LevelScreens::skipLevelPopUp(Scene& scene, GameObject& canvas) {
    GameObject& root = ScreenParts::screen(scene, canvas, "SkipLevelMenu", "SkipLevelMenu");
    GameObject& box = ScreenParts::card(scene, root, "Container", {820, 900});
    ScreenParts::ribbon(scene, box, "Skip Level?", Palette::ButtonWarm);
    ScreenParts::roundButton(scene, box, "Close",
                             {.anchor = {1.0f, 0.0f}, .position = {-30, 30}, .size = {120, 120}},
                             Palette::ButtonDanger, IconKind::Close);
    UiFactory::image(scene, "Hammer", box, {.anchor = kTop, .position = {0, 300}, .size = {190, 190}},
                     UiTheme::icon(IconKind::Hammer, Palette::WoodDark));
    ScreenParts::bodyText(scene, box, "Message", {.anchor = kTop, .position = {0, 500}, .size = {700, 170}},
                          "Use one hammer to skip this level? The stars you already earned stay yours.");
    UiFactory::button(scene, "Yes", box, {.anchor = kBottom, .position = {-175, -130}, .size = {310, 160}},
                      UiTheme::button(Palette::ButtonPrimary), "Skip", 60.0f);
    // ButtonDisabled serves purely as a muted colour next to "Skip". Nothing here disables the
    // button, and it has to stay pressable because it is one of the two ways to decline, with the
    // cross.
    UiFactory::button(scene, "No", box, {.anchor = kBottom, .position = {175, -130}, .size = {310, 160}},
                      UiTheme::button(Palette::ButtonDisabled), "No", 60.0f);
    root.addComponent<SkipLevelPopUpScript>();
    return root;
}

GameObject& LevelScreens::noEnergyPopUp(Scene& scene, GameObject& canvas) {
    // A level carries the energy meter inside the pop-up, where it matters, and the ad controller
    // the pop-up's watch button talks to.
    EnergyScreens::addEnergyManager(scene);
    EnergyScreens::addAdController(scene);
    // The level selection scene builds the same pop-up with both options false. Here the meter is
    // part of it, and the pop-up is told that it was opened from a level.
    return EnergyScreens::noEnergyPopUp(scene, canvas, {.isFromLevel = true, .withMeter = true});
}

GameObject& LevelScreens::levelNotice(Scene& scene, GameObject& canvas, const LevelInfo& level) {
    GameObject& root = ScreenParts::screen(scene, canvas, "LevelNotice", "");
    // The level's tutorial hint, over the dimming and under the card.
    RaisedSprite& hint = UiFactory::stretched(scene, "TutorialHint", root).addComponent<RaisedSprite>();
    GameObject& box = ScreenParts::card(scene, root, "Card", {880, 860}, -20);
    // Uses the same source as the pause screen's label, so the two name the level alike.
    ScreenParts::ribbon(scene, box, LevelSceneName::label(scene.name()), Palette::PanelHeader);
    UiFactory::text(scene, "Goal", box, {.anchor = kTop, .position = {0, 200}, .size = {700, 60}},
                    "Your goal", 44.0f, Palette::InkSoft)
        .bold = true;
    // The wording of the goal is not among the values passed in. The label is handed to the notice
    // component below, which has the reference it needs to fill it.
    Text& objective = ScreenParts::titleText(
        scene, box, "Objective", {.anchor = kTop, .position = {0, 300}, .size = {780, 130}}, "", 92.0f);
    ScreenParts::bodyText(scene, box, "Faster", {.anchor = kTop, .position = {0, 430}, .size = {760, 70}},
                          "Be quick to earn all three stars!", 40.0f)
        .color = Palette::InkSoft;
    // Best result first, from left to right. The chips are 230 wide and 250 apart, so 20 stays
    // free between them. The times are shown as given: neither their order nor a value of zero is
    // checked here.
    starChip(scene, box, 3, level.threeStarsTime, -250);
    starChip(scene, box, 2, level.twoStarsTime, 0);
    starChip(scene, box, 1, level.oneStarTime, 250);

    // The close button is the notice's own child ("LevelNotice/CloseBtn"), laid over the card.
    Button& close = UiFactory::button(scene, "CloseBtn", root,
                                      {.anchor = kCentre, .position = {0, 500}, .size = {560, 180}},
                                      UiTheme::button(Palette::ButtonPrimary), "Play!", 76.0f);

    notificnationManagerScript& notice = root.addComponent<notificnationManagerScript>();
    notice.objectiveLabal = &objective;
    notice.tutorialOnTop = &hint;
    ScreenAnimator& animator = root.addComponent<ScreenAnimator>();
    // The close button is a child of the root and would stay behind if the card alone were moved,
    // so both are listed and get the same offset. The tutorial hint is not listed and takes no
    // part in the slide.
    animator.panels = {box.getComponent<RectTransform>(), close.getComponent<RectTransform>()};
    animator.group = &root.addComponent<CanvasGroup>();
    // "open" brings the notice in and "start" sends it off. "start" drops both panels by 1500, the
    // opposite direction to the pause screen, and blocks touches at once so that a second tap on
    // the button cannot land. deactivateAtEnd then takes the faded notice out of the scene's
    // active objects.
    animator.clips = {
        // A fade only: the close button stays where it is, so a tap on the first frames finds it.
        {.trigger = "open",
         .from = {0, 0},
         .to = {0, 0},
         .fromAlpha = 0.0f,
         .toAlpha = 1.0f,
         .duration = 0.3f,
         .ease = ScreenAnimator::Ease::OutCubic,
         .touchable = true},
        {.trigger = "start",
         .from = {0, 0},
         .to = {0, 1500},
         .fromAlpha = 1.0f,
         .toAlpha = 0.0f,
         .duration = 0.45f,
         .ease = ScreenAnimator::Ease::InBack,
         .touchable = false,
         .deactivateAtEnd = true},
    };
    // Must equal the trigger of the first clip. The notice has an intro where the pause screen has
    // a resting clip, because it is meant to be seen as the scene opens.
    animator.introClip = "open";
    notice.animator = &animator;
    // The handler holds a copy of this Ref instead of the local reference, which ends with this
    // method. It tests the Ref on each click, so a click does nothing once the component is gone.
    Ref<notificnationManagerScript> target(&notice);
    close.onClick.AddListener([target] {
        if (target) target->closeNotification();
    });
    return root;
}
