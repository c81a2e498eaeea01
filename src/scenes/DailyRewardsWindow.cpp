/*
 * Builds the object tree of the daily-reward window and hands its parts to one
 * DailyRewardsInterface. build makes the holder, the window root and its card; days, rewardPanel
 * and debugPanel then each add a section and store references to it in that interface, the state
 * they share. No day cell is made here: cell is passed on as the builder of a prefab, and days
 * sizes a grid from the number of rewards in the calendar. The calendar therefore has to be added
 * before days is called.
 */
#include "scenes/DailyRewardsWindow.hpp"

#include <algorithm>
#include <string>

#include "art/Palette.hpp"
#include "art/UiTheme.hpp"
#include "economy/CoinAccount.hpp"
#include "economy/DailyRewardUI.hpp"
#include "economy/DailyRewards.hpp"
#include "economy/DailyRewardsInterface.hpp"
#include "engine/Scene.hpp"
#include "level/PopInEffect.hpp"
#include "level/SunburstGraphic.hpp"
#include "scenes/ScreenParts.hpp"
#include "ui/Button.hpp"
#include "ui/GridLayoutGroup.hpp"
#include "ui/Image.hpp"
#include "ui/RectMask.hpp"
#include "ui/RectTransform.hpp"
#include "ui/ScrollRect.hpp"
#include "ui/Text.hpp"

namespace {
using Frame = ScreenParts;

constexpr Vec2 kCell{212.0f, 350.0f};
constexpr Vec2 kSpacing{24.0f, 26.0f};
constexpr float kViewWidth = 960.0f;
constexpr float kViewTop = 290.0f;
// Two rows of cards, the gap between them and 40 to spare: 2 * 350 + 26 + 40 = 766. The 2 is
// written out, so it has to change together with kRowsOfCells.
constexpr float kViewHeight = 2 * kCell.y + kSpacing.y + 40.0f;
constexpr int kRowsOfCells = 2;

// One day: a soft glow behind it while it is the day to claim, the card, its day ribbon, the
// reward's picture and amount, and the marks of its state.
GameObject& cell(Scene& scene) {
    // The cell is made without a parent, since this function serves as a prefab builder. Its size
    // is the same kCell that days gives the grid as cell size.
    GameObject& root = scene.createObject("DailyReward");
    root.addComponent<RectTransform>().sizeDelta = kCell;
    DailyRewardUI& ui = root.addComponent<DailyRewardUI>();

    // Made before the background, so the glow lies behind the card; the negative margin lets it
    // stick out around the edges.
    GameObject& today = UiFactory::stretched(scene, "Today", root, -18.0f);
    Sprite glow;
    glow.shape = ImageShape::RoundedRect;
    glow.cornerRadius = 52.0f;
    glow.fill = Palette::Gold.withAlpha(0.85f);
    glow.shadow = true;
    glow.shadowBlur = 26.0f;
    glow.shadowOffset = {0, 0};
    glow.shadowColor = Palette::Gold;
    UiFactory::stretchedImage(scene, "Glow", today, glow).raycastTarget = false;
    ui.todayMark = &today;

    Image& background = UiFactory::stretchedImage(scene, "Background", root, UiTheme::card());
    // The pictures of a cell let the pointer through, so a swipe that begins on a card reaches the
    // HitArea face under the grid. A picture added here without this would block scrolling where
    // it lies.
    background.raycastTarget = false;
    ui.imageRewardBackground = &background;
    ui.colorClaim = Palette::ClaimGlow;

    Image& ribbon = UiFactory::image(scene, "DayRibbon", root,
                                     {.anchor = Frame::kTop, .position = {0, 44}, .size = {176, 64}},
                                     UiTheme::tag(Palette::PanelHeader));
    ribbon.raycastTarget = false;
    Text& day =
        UiFactory::text(scene, "Day", ribbon.gameObject(),
                        {.anchor = Frame::kCentre, .position = {0, -3}, .size = {166, 56}}, "Day 1", 38.0f);
    UiTheme::buttonLabel(day, 38.0f);
    day.outlineWidth = 3.0f;  // its own edge on the bright ribbon
    day.outlineColor = Palette::PanelHeader.darker(0.55f);
    ui.textDay = &day;

    Image& picture = UiFactory::image(scene, "Reward", root,
                                      {.anchor = Frame::kCentre, .position = {0, 4}, .size = {140, 140}},
                                      UiTheme::icon(IconKind::Coin, Palette::Gold));
    picture.raycastTarget = false;
    ui.imageReward = &picture;

    Text& amount =
        UiFactory::text(scene, "Amount", root,
                        {.anchor = Frame::kBottom, .position = {0, -56}, .size = {196, 70}}, "100", 50.0f);
    UiTheme::title(amount, 50.0f);
    amount.outlineColor = Palette::GoldDark.darker(0.35f);
    ui.textReward = &amount;
    ui.showRewardName = false;

    Image& tick = UiFactory::image(scene, "Claimed", root,
                                   {.anchor = Frame::kCentre, .position = {46, 48}, .size = {84, 84}},
                                   UiTheme::roundButton(Palette::ButtonPrimary, IconKind::Check));
    tick.raycastTarget = false;
    ui.claimedMark = &tick.gameObject();

    Image& lock =
        UiFactory::image(scene, "Locked", root, {.anchor = {1, 0}, .position = {-30, 118}, .size = {56, 56}},
                         UiTheme::roundButton(Palette::Locked, IconKind::Lock));
    lock.raycastTarget = false;
    // Like the glow and the tick, the lock is handed over as an object and left active. Which of
    // the three marks show is for DailyRewardUI to decide from the state of the day.
    ui.lockedMark = &lock.gameObject();
    return root;
}

// Makes the clipped view, the grid inside it and the scrolling, and leaves the grid empty.
// dayCount serves just to work out the width; a count of 0 gives no columns and a grid as wide as
// the view.
void days(Scene& scene, GameObject& box, DailyRewardsInterface& window, size_t dayCount) {
    GameObject& view = UiFactory::element(scene, "Days", box,
                                          {.anchor = Frame::kTop,
                                           .position = {0, kViewTop},
                                           .size = {kViewWidth, kViewHeight},
                                           .pivot = {0.5f, 0}});
    view.addComponent<RectMask>();
    // A transparent face, so that a swipe anywhere over the days scrolls them.
    UiFactory::stretchedImage(scene, "HitArea", view,
                              UiTheme::backdrop(Palette::Transparent, Palette::Transparent));

    // The days fill the view two rows high and scroll sideways when there are more than fit.
    const int columns = static_cast<int>((dayCount + kRowsOfCells - 1) / kRowsOfCells);
    // The last column has no gap after it, hence the minus, and 40 is left over as a margin. Seven
    // days make 4 columns: 4 * 236 - 24 + 40 = 960, exactly the view. A ninth day makes 5 columns
    // and 1196, so the grid can scroll by 236.
    const float width = std::max(kViewWidth, columns * (kCell.x + kSpacing.x) - kSpacing.x + 40.0f);
    // Anchor and pivot are both at the top left, so extra width grows to the right and the first
    // days are in view at the start.
    GameObject& grid = UiFactory::element(
        scene, "Grid", view,
        {.anchor = {0, 0}, .position = {0, 0}, .size = {width, kViewHeight}, .pivot = {0, 0}});
    GridLayoutGroup& layout = grid.addComponent<GridLayoutGroup>();
    layout.cellSize = kCell;
    layout.spacing = kSpacing;
    // The row count is fixed and the columns follow from the number of cells, which is what the
    // width above was worked out for.
    layout.constraint = GridLayoutGroup::Constraint::FixedRowCount;
    layout.constraintCount = kRowsOfCells;
    layout.childAlignment = TextAnchor::MiddleCenter;

    ScrollRect& scroll = view.addComponent<ScrollRect>();
    // The content is as high as the view, so it can travel sideways but not up or down.
    scroll.content = grid.getComponent<RectTransform>();
    window.scrollRect = &scroll;
    window.dailyRewardsGroup = &grid;
    // A name and a function, not a finished object: cell runs when the interface makes a day.
    window.dailyRewardPrefab = {"DailyReward", cell};
}

// The panel that announces a claimed prize. Its picture, text and button go to the interface,
// which fills them in and opens the layer.
void rewardPanel(Scene& scene, GameObject& root, DailyRewardsInterface& window) {
    GameObject& layer = Frame::overlay(scene, root, "RewardPanel");
    GameObject& box = Frame::card(scene, layer, "Container", {780, 760}, 60);
    // The rays come before the picture, so they shine from behind it.
    UiFactory::element(scene, "Rays", box, {.anchor = Frame::kTop, .position = {0, 300}, .size = {560, 560}})
        .addComponent<SunburstGraphic>();
    Frame::ribbon(scene, box, "Reward!", Palette::ButtonPrimary, 520.0f);
    Image& picture = UiFactory::image(scene, "Reward", box,
                                      {.anchor = Frame::kTop, .position = {0, 290}, .size = {240, 240}},
                                      UiTheme::icon(IconKind::Gift, Palette::ButtonDanger));
    picture.raycastTarget = false;
    picture.gameObject().addComponent<PopInEffect>();
    window.imageReward = &picture;
    Text& text = Frame::titleText(scene, box, "Text",
                                  {.anchor = Frame::kTop, .position = {0, 480}, .size = {700, 100}},
                                  "You got 100 Coins!", 64.0f);
    window.textReward = &text;
    window.buttonCloseReward = &UiFactory::button(
        scene, "OkBtn", box, {.anchor = Frame::kBottom, .position = {0, -100}, .size = {400, 150}},
        UiTheme::button(Palette::ButtonPrimary), "Great!", 62.0f);
    // Hidden once its parts are in place; otherwise it would cover the window as soon as that
    // opens.
    layer.setActive(false);
    window.panelReward = &layer;
}

void debugPanel(Scene& scene, GameObject& root, DailyRewardsInterface& window) {
    Image& panel = UiFactory::image(scene, "DebugPanel", root,
                                    {.anchor = Frame::kBottom, .position = {0, -70}, .size = {1040, 120}},
                                    UiTheme::well());
    GameObject& bar = panel.gameObject();
    // Each row points at the interface field that receives its button, so one loop can both build
    // and wire them. The loop bound of 4 has to follow the number of rows.
    const struct {
        const char* name;
        const char* label;
        Ref<Button>* slot;
    } buttons[] = {{"AdvanceDayBtn", "+1 day", &window.buttonAdvanceDay},
                   {"AdvanceHourBtn", "+1 hour", &window.buttonAdvanceHour},
                   {"ResetBtn", "Reset", &window.buttonReset},
                   {"ReloadBtn", "Reload", &window.buttonReloadScene}};
    // A step of 253 for buttons 236 wide leaves 17 between them; the centres lie at 140, 393, 646
    // and 899 on a bar of 1040.
    for (int i = 0; i < 4; ++i)
        *buttons[i].slot = &UiFactory::button(
            scene, buttons[i].name, bar,
            {.anchor = {0, 0.5f}, .position = {140.0f + 253.0f * i, -4}, .size = {236, 90}},
            UiTheme::button(Palette::ButtonDisabled), buttons[i].label, 38.0f);
    window.panelDebug = &bar;
}
}  // namespace

GameObject& DailyRewardsWindow::build(Scene& scene, GameObject& parent) {
    // Everything down to endConstruction belongs to one construction bracket. An early return in
    // between would leave it open.
    scene.beginConstruction();
    DailyRewards& calendar = DailyRewards::addTo(scene);
    // A copy arriving with a later menu goes; the registered calendar's table is the one shown.
    const DailyRewards* shown = DailyRewards::hasInstance() ? DailyRewards::instance() : &calendar;

    GameObject& holder = UiFactory::stretched(scene, "DailyRewardsScreen", parent);
    // The interface sits on the holder and not on the window root, so hiding the window does not
    // switch off the script that has to open it again.
    DailyRewardsInterface& window = holder.addComponent<DailyRewardsInterface>();
    GameObject& root = Frame::window(scene, holder, "DailyRewardsWindow", "", kSortingOrder);
    window.canvas = &root;

    // Low enough that the menu's top bar (drawn above windows) leaves its ribbon and close button clear.
    GameObject& box = Frame::card(scene, root, "Container", {1000, 1340}, 110);
    Frame::ribbon(scene, box, "Daily Rewards", Palette::Magic.darker(0.18f), 700.0f);
    window.buttonCloseWindow = &Frame::closeButton(scene, box, "CloseBtn");

    Text& lead =
        Frame::bodyText(scene, box, "Lead", {.anchor = Frame::kTop, .position = {0, 210}, .size = {860, 80}},
                        "Come back every day for a new prize!", 44.0f);
    lead.bold = true;
    lead.wrap = false;
    lead.alignment = TextAnchor::MiddleCenter;

    // With no calendar to read, the grid is laid out for 0 days instead of failing.
    days(scene, box, window, shown ? shown->rewards.size() : 0);

    Text& due = Frame::bodyText(scene, box, "TimeDue",
                                {.anchor = Frame::kBottom, .position = {0, -250}, .size = {880, 80}},
                                "You can claim your reward!", 42.0f);
    due.bold = true;
    due.wrap = false;  // one line, shrunk to fit
    due.alignment = TextAnchor::MiddleCenter;
    due.color = Palette::InkSoft;
    window.textTimeDue = &due;
    // Claim and Close take the same spot at the foot of the card, so they have to be shown one at
    // a time.
    window.buttonClaim = &UiFactory::button(
        scene, "ClaimBtn", box, {.anchor = Frame::kBottom, .position = {0, -110}, .size = {560, 170}},
        UiTheme::button(Palette::ButtonPrimary), "Claim", 76.0f);
    window.buttonClose = &UiFactory::button(
        scene, "CloseBtn2", box, {.anchor = Frame::kBottom, .position = {0, -110}, .size = {460, 150}},
        UiTheme::button(Palette::ButtonSecondary), "Close", 64.0f);

    // Both panels are made after the card, as later children of the same root, so they are drawn
    // over it.
    rewardPanel(scene, root, window);
    debugPanel(scene, root, window);
    scene.endConstruction();
    return root;
}
