/*
 * Assembles the level selection scene: a card with a masked page area, the controls to turn pages,
 * and a separate canvas for pop-ups. levelNumbers scans a directory for level files,
 * playableLevels cuts the sorted result at the first gap, and build passes the count to
 * levelSelectionManagerScript with the page holder and a button prefab. No level button is made
 * here; the manager gets what it needs to make them. If there is no playable level, the scene is
 * still built in full, with a message on the card.
 */
#include "scenes/LevelSelectionScene.hpp"

#include <algorithm>
#include <iostream>

#include "art/Palette.hpp"
#include "art/UiTheme.hpp"
#include "economy/VimtideManager.hpp"
#include "engine/Camera.hpp"
#include "engine/Scene.hpp"
#include "level/LevelSceneName.hpp"
#include "scenes/EnergyScreens.hpp"
#include "scenes/MenuTopBar.hpp"
#include "scenes/SceneStage.hpp"
#include "scenes/ScreenParts.hpp"
#include "shell/ButtonDisplayScript.hpp"
#include "shell/ButtonStarDisplayManager.hpp"
#include "shell/IdleMotion.hpp"
#include "shell/LevelSelectionMenusManager.hpp"
#include "shell/PageIndicatorScript.hpp"
#include "shell/PageSwiper.hpp"
#include "shell/WorldTitleScript.hpp"
#include "shell/levelSelectionManagerScript.hpp"
#include "ui/Button.hpp"
#include "ui/Image.hpp"
#include "ui/RectMask.hpp"
#include "ui/RectTransform.hpp"
#include "ui/Text.hpp"
#include "ui/UiEventSystem.hpp"
#include "ui/UiFactory.hpp"

namespace fs = std::filesystem;

namespace {
using SP = ScreenParts;
constexpr Vec2 kCentre = ScreenParts::kCentre;
constexpr Vec2 kBottom = ScreenParts::kBottom;
// Three columns of five rows: a page of fifteen big buttons, one world a page, under the
// world's name.
constexpr Vec2 kButtonSize{250.0f, 210.0f};
// Checks the grid against the page: three columns take 3 * 250 + 2 * 60 = 870 of 1080, five rows
// take 5 * 210 + 4 * 26 = 1154 of 1160. The height has just 6 to spare, so a taller button or a
// wider gap needs a taller page.
constexpr Vec2 kSpacing{60.0f, 26.0f};
constexpr Vec2 kCardSize{1000.0f, 1330.0f};
constexpr Vec2 kPageSize{1080.0f, 1160.0f};
// With the drop the page runs from 510 above the card's middle to 650 below it. The viewport ends
// at 657, so a larger drop would soon cut into the last row.
constexpr float kPageDrop = 70.0f;  // below the card's middle, leaving the world's name room
constexpr float kCardTop = 395.0f;

UiPlace at(float x, float y, float w, float h) {
    return SP::at(x, y, w, h);
}

Sprite finishedFace() {
    Sprite s = UiTheme::button(Palette::ButtonPrimary);
    s.name = "levelFinished";
    s.cornerRadius = 36.0f;
    return s;
}

// A cover for the whole button, not a small icon: it is stretched over the face in
// levelButtonTemplate, with the lock drawn at half size in it. It lies within the button's own
// outline and so goes without a shadow.
Sprite lockedShutter() {
    Sprite s = UiTheme::levelLocked();
    s.icon = IconKind::Lock;
    s.iconColor = Palette::Cream;
    s.iconSize = 0.5f;
    s.iconOffset = {0.0f, -6.0f};
    s.shadow = false;
    return s;
}

void header(Scene& scene, GameObject& canvas) {
    Image& ribbon = UiFactory::image(scene, "Header", canvas, at(540, 300, 600, 130), UiTheme::header());
    Text& title = UiFactory::text(scene, "Title", ribbon.gameObject(), at(300, 56, 560, 110), "Select Level");
    UiTheme::title(title, 78.0f);
}

void pageControls(Scene& scene, GameObject& canvas, GameObject& holder) {
    // 395 + 1330 + 95 = 1820, measured from the card's lower edge, so the arrows and dots follow
    // if the card is moved or resized. The arrows at 170 and 910 are equally far from the middle
    // at 540.
    const float y = kCardTop + kCardSize.y + 95.0f;
    Button& last = SP::roundButton(scene, canvas, "LastPageBtn", at(170, y, 130, 130),
                                   Palette::ButtonSecondary, IconKind::ArrowLeft);
    // The tags come from PageSwiper's own constants, which keeps the two sides from drifting
    // apart. Swapping them would swap the direction of the arrows.
    last.gameObject().setTag(PageSwiper::kLastTag);
    Button& next = SP::roundButton(scene, canvas, "NextPageBtn", at(910, y, 130, 130),
                                   Palette::ButtonSecondary, IconKind::ArrowRight);
    next.gameObject().setTag(PageSwiper::kNextTag);
    PageIndicatorScript& dots = UiFactory::element(scene, "PageDots", canvas, at(540, y, 520, 60))
                                    .addComponent<PageIndicatorScript>();
    dots.pageHolder = &holder;
    dots.lastArrow = last.getComponent<Image>();
    dots.nextArrow = next.getComponent<Image>();
    dots.dotOn = UiTheme::badge(Palette::PanelHeader);
    dots.dotOn.name = "dotOn";
    dots.dotOff = UiTheme::badge(Palette::Cream.withAlpha(0.6f));
    dots.dotOff.name = "dotOff";
    dots.dotOff.outlineWidth = 0.0f;
}

// The title belongs to the card, not to the masked viewport, so it stays put while pages move
// beneath it. It needs the manager, which is why build calls this after the manager exists.
void worldTitle(Scene& scene, GameObject& card, levelSelectionManagerScript& levels) {
    Text& name = UiFactory::text(scene, "WorldTitle", card, at(kCardSize.x / 2, 78, 900, 100), "");
    UiTheme::title(name, 64.0f);
    name.color = Palette::PanelHeader;
    WorldTitleScript& title = name.gameObject().addComponent<WorldTitleScript>();
    title.manager = &levels;
    title.label = &name;
}

void noLevelsMessage(Scene& scene, GameObject& card, const std::string& why) {
    Text& message = SP::bodyText(scene, card, "NoLevels", {.anchor = kCentre, .size = {860, 400}},
                                 "No levels found.\n" + why, 44.0f);
    message.color = Palette::InkSoft;
}
}  // namespace

// Returns the numbers found in ascending order. A directory that cannot be opened gives an empty
// list and fills error; a failure midway keeps what was read so far. error may be null and is left
// untouched on success.
std::vector<int> LevelSelectionScene::levelNumbers(const fs::path& levelsDir, std::string* error) {
    std::vector<int> numbers;
    std::error_code ec;
    // The error_code overloads keep a file system failure from throwing. increment sets ec anew on
    // each step, so a failed is_regular_file check skips that one entry and does not end the scan.
    for (fs::directory_iterator it(levelsDir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& file = it->path();
        if (file.extension() != ".json" || !it->is_regular_file(ec)) continue;
        const std::string stem = file.stem().string();
        if (!LevelSceneName::isLevelName(stem)) continue;
        if (int n = LevelSceneName::number(stem); n > 0) numbers.push_back(n);
    }
    if (ec && error) *error = levelsDir.string() + ": " + ec.message();
    // directory_iterator gives entries in no particular order, and playableLevels relies on an
    // ascending list.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// Counts the unbroken run that starts at 1. For {1, 2, 4, 5} it accepts 1 and 2, then waits for 3
// and returns 2; for {2, 3} it returns 0. A repeated number is passed over without ending the run.
// Unsorted input would give too small a count.
int LevelSelectionScene::playableLevels(const std::vector<int>& numbers) {
    int count = 0;
    for (int n : numbers)
        if (n == count + 1) ++count;
    return count;
}

// The lambda runs once for each button that is created, so the pointers stored in display refer to
// that button's own parts. It captures nothing and can be kept by the manager after build returns.
Prefab LevelSelectionScene::levelButtonTemplate() {
    return {"LevelButton", [](Scene& scene) -> GameObject& {
                GameObject& icon = scene.createObject("LevelButton");
                RectTransform& rt = icon.addComponent<RectTransform>();
                rt.sizeDelta = kButtonSize;
                Image& face = icon.addComponent<Image>();
                face.sprite = UiTheme::levelOpen();
                icon.addComponent<Button>();
                ButtonDisplayScript& display = icon.addComponent<ButtonDisplayScript>();
                display.buttonImage = &face;
                display.levelGot3Star = UiTheme::levelThreeStars();
                display.levelFinished = finishedFace();
                IdleMotion& pulse = IdleMotion::addTo(icon, IdleMotion::Kind::Pulse, 0.045f, 1.1f);
                // The pulse is attached but off; display holds it as invite and can switch it on
                // for a button that should draw attention.
                pulse.setEnabled(false);
                display.invite = &pulse;

                Text& number =
                    UiFactory::text(scene, "LevelIndex", icon, at(kButtonSize.x / 2, 84, 210, 120), "");
                UiTheme::title(number, 100.0f);
                display.levelIndexText = &number;

                GameObject& row =
                    UiFactory::element(scene, "Stars", icon, at(kButtonSize.x / 2, 176, 210, 70));
                ButtonStarDisplayManager& stars = row.addComponent<ButtonStarDisplayManager>();
                for (int k = 0; k < 3; ++k) {
                    // The middle star is 10 larger and sits 12 higher. Centres fall at x 35, 105
                    // and 175, which spreads them evenly over the row's width of 210.
                    const float lift = k == 1 ? 12.0f : 0.0f, size = k == 1 ? 74.0f : 64.0f;
                    GameObject& star = UiFactory::element(scene, "Star" + std::to_string(k + 1), row,
                                                          at(35.0f + 70.0f * k, 35 - lift, size, size));
                    UiFactory::stretchedImage(scene, "starImageOff", star, UiTheme::starOff()).raycastTarget =
                        false;
                    Image& on = UiFactory::stretchedImage(scene, "starImageOn", star, UiTheme::starOn());
                    on.raycastTarget = false;
                    // The lit image covers the unlit one and starts disabled, so a new button
                    // shows three empty stars. Neither image takes taps, which leaves them to the
                    // button below.
                    on.setEnabled(false);
                    stars.starsArray.emplace_back(&star);
                }
                display.starsDisplayManager = &stars;

                // Made last so that it covers the number and the stars. It starts inactive, which
                // makes a fresh button look open until display says otherwise, and it lets taps
                // through to the button.
                Image& lock = UiFactory::stretchedImage(scene, "Lock", icon, lockedShutter());
                lock.raycastTarget = false;
                lock.gameObject().setActive(false);
                display.lockImage = &lock;
                return icon;
            }};
}

void LevelSelectionScene::build(Scene& scene, const std::string& levelsDir) {
    SceneStage::addScreenStage(scene);
    SceneStage::addMenuBackdrop(scene);
    EnergyScreens::addEnergyManager(scene);
    EnergyScreens::addAdController(scene);

    GameObject& canvas = UiFactory::canvas(scene, kCanvasName);
    Button& home = SP::roundButton(scene, canvas, "HomeBtn", at(110, 100, 150, 150), Palette::ButtonSecondary,
                                   IconKind::Home);
    home.gameObject().addComponent<LevelSelectionMenusManager>();
    header(scene, canvas);

    GameObject& card =
        UiFactory::image(scene, "LevelsPanel", canvas,
                         at(540, kCardTop + kCardSize.y / 2, kCardSize.x, kCardSize.y), UiTheme::panel())
            .gameObject();
    Image& viewport = SP::hitArea(scene, "Viewport", card,
                                  {.anchor = kCentre, .size = {kCardSize.x - 16, kCardSize.y - 16}});
    // Clips the pages to the card. The page is 1080 wide and the viewport 984, so the page's side
    // margins are cut, but the 870 of buttons fit.
    viewport.gameObject().addComponent<RectMask>();
    Image& holder = SP::hitArea(scene, "LevelHolder", viewport.gameObject(),
                                {.anchor = kCentre, .position = {0, kPageDrop}, .size = kPageSize});

    std::string error;
    const std::vector<int> numbers = levelNumbers(levelsDir, &error);
    const int levels = playableLevels(numbers);
    // Levels after a gap are left out, and the log says which file is to blame. With files 1, 2, 4
    // and 5, levels is 2, so it reports Level3.json as missing and 2 files as not listed.
    if (levels < static_cast<int>(numbers.size()))
        std::cerr << "ferrowin: level selection: Level" << levels + 1 << ".json is missing, so the "
                  << numbers.size() - levels << " level file(s) after it in " << levelsDir
                  << " are not listed\n";
    // The scan's own error takes precedence over the plain "no Level1.json" text, since an
    // unreadable directory is the more useful cause to show. The same reason goes to the log and
    // to the card.
    if (levels == 0) {
        const std::string why = error.empty() ? "There is no Level1.json in " + levelsDir + "." : error;
        std::cerr << "ferrowin: level selection: " << why << "\n";
        noLevelsMessage(scene, card, why);
    }

    GameObject& manager = scene.createObject("LevelSelectionManager");
    manager.setTag(levelSelectionManagerScript::kTag);
    levelSelectionManagerScript& script = manager.addComponent<levelSelectionManagerScript>();
    // The manager's inputs are set in one go, right after it is added. numberOfLevels may be 0
    // here, in which case the card already carries the message.
    script.levelHolder = &holder.gameObject();
    script.levelIcon = levelButtonTemplate();
    script.thisCanvas = &canvas;
    script.numberOfLevels = levels;
    script.iconSpacing = kSpacing;
    pageControls(scene, canvas, holder.gameObject());
    worldTitle(scene, card, script);

    // A canvas of its own with its own sorting order lets the pop-up be layered independently of
    // the level card and the page arrows.
    GameObject& popUps = UiFactory::canvas(scene, "PopUps", kPopUpSortingOrder);
    EnergyScreens::noEnergyPopUp(scene, popUps, {.isFromLevel = false, .withMeter = false});
    MenuTopBar::build(scene, false);
    UiEventSystem::ensure(scene);
}
