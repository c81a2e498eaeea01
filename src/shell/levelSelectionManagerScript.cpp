/*
 * Builds the pages of level buttons at start and handles the clicks on them. It measures the
 * holder and one probe button, works out how many buttons fit a page, then creates the pages side
 * by side under the holder, whose PageSwiper moves them. `currentLevelCount` runs on across the
 * pages and gives each button its level number, so pages and buttons must be built in order. A
 * click either spends energy and loads the level or raises `showNoEneregyPopUp`, which update()
 * carries over to the pop-up.
 */
#include "shell/levelSelectionManagerScript.hpp"

#include <cmath>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>

#include "art/Palette.hpp"
#include "economy/VimtideManager.hpp"
#include "engine/Engine.hpp"
#include "engine/RunReport.hpp"
#include "engine/Scene.hpp"
#include "platform/SaveAndLoad.hpp"
#include "shell/AudioManager.hpp"
#include "shell/ButtonDisplayScript.hpp"
#include "shell/Loader.hpp"
#include "shell/PageSwiper.hpp"
#include "ui/Button.hpp"
#include "ui/GridLayoutGroup.hpp"
#include "ui/Image.hpp"
#include "ui/RectTransform.hpp"

namespace {
// An object without a RectTransform measures as an empty rectangle.
RectF rectOf(GameObject& object) {
    RectTransform* rt = object.getComponent<RectTransform>();
    return rt ? rt->rect() : RectF{};
}
}  // namespace

// A row of n icons has only n - 1 gaps, so one spacing is added to the page before dividing. A
// 1000 x 700 page with 180 x 180 icons and gaps of 20 gives 1020 / 200 = 5 columns and 720 / 200 =
// 3 rows, 15 icons.
int levelSelectionManagerScript::iconsPerPage(Vec2 page, Vec2 icon, Vec2 spacing) {
    const double columns = std::floor((page.x + spacing.x) / double(icon.x + spacing.x));
    const double rows = std::floor((page.y + spacing.y) / double(icon.y + spacing.y));
    // Written as a negated test so that a NaN, which fails every comparison, also ends as 0.
    if (!(columns >= 1.0 && rows >= 1.0)) return 0;
    return static_cast<int>(columns * rows);
}

// A partly filled page counts as a whole one: 45 levels at 20 a page give 2.25, so 3 pages. The
// cast keeps the division from dropping the fraction.
int levelSelectionManagerScript::pagesFor(int levels, int perPage) {
    if (perPage <= 0 || levels <= 0) return 0;
    return static_cast<int>(std::ceil(levels / static_cast<double>(perPage)));
}

void levelSelectionManagerScript::start() {
    GameObject* holder = levelHolder.get();
    GameObject* canvas = thisCanvas.get();
    if (holder && canvas && levelIcon) {
        panelDimensions = rectOf(*holder);
        // The template's own rectangle, from one copy that is gone again at the end of the frame.
        GameObject& probe = scene().instantiate(levelIcon, {});
        // The probe goes under the canvas, the parent that placeUnder() first gives the real
        // buttons, before it is measured.
        probe.transform().setParent(&canvas->transform(), false);
        iconDimensions = rectOf(probe);
        // Hidden at once, because the probe still exists until the frame ends.
        probe.setActive(false);
        scene().destroy(probe);

        amountPerPage = iconsPerPage(panelDimensions.size(), iconDimensions.size(), iconSpacing);
        if (amountPerPage > 0)
            LoadPanels(pagesFor(numberOfLevels, amountPerPage));
        else
            std::cerr << "level selection: a level button of " << iconDimensions.w << " x "
                      << iconDimensions.h << " does not fit a page of " << panelDimensions.w << " x "
                      << panelDimensions.h << "\n";
    }
    noMoreEnergyPopUP = scene().findWithTag("NoEneregyPopUp");
}

void levelSelectionManagerScript::update() {
    GameObject* popUp = noMoreEnergyPopUP.get();
    // The flag is the authority: a pop-up hidden directly while the flag is set is shown again at
    // the next update, so closing it means clearing the flag.
    if (popUp && popUp->activeSelf() != showNoEneregyPopUp) popUp->setActive(showNoEneregyPopUp);
}

// Expects a live holder with a RectTransform. The returned builder captures copies of the values
// it uses, so it does not read the holder again when a page is made.
Prefab levelSelectionManagerScript::pageTemplate() const {
    // A page is an empty copy of the holder: the same rectangle and the same (see-through)
    // picture, which takes the touches between the buttons so that a swipe can start anywhere.
    GameObject& holder = *levelHolder.get();
    const RectTransform& held = *holder.getComponent<RectTransform>();
    const Vec2 anchorMin = held.anchorMin, anchorMax = held.anchorMax, pivot = held.pivot,
               size = held.sizeDelta;
    const Image* image = holder.getComponent<Image>();
    const bool hasFace = image != nullptr;
    const Sprite sprite = image ? image->sprite : Sprite{};
    const Color tint = image ? image->color : Palette::White;
    return {"Page", [=](Scene& scene) -> GameObject& {
                GameObject& page = scene.createObject("Page");
                RectTransform& rt = page.addComponent<RectTransform>();
                rt.anchorMin = anchorMin;
                rt.anchorMax = anchorMax;
                rt.pivot = pivot;
                rt.sizeDelta = size;
                if (hasFace) {
                    Image& image = page.addComponent<Image>();
                    image.sprite = sprite;
                    image.color = tint;
                }
                return page;
            }};
}

// Parents the copy twice, to the canvas first and then to its real parent, with the opposite flag
// the second time.
GameObject& levelSelectionManagerScript::placeUnder(GameObject& copy, GameObject& parent) {
    copy.transform().setParent(&thisCanvas->transform(), false);
    copy.transform().setParent(&parent.transform(), true);
    return copy;
}

void levelSelectionManagerScript::LoadPanels(int numberOfPanels) {
    GameObject& holder = *levelHolder.get();
    const Prefab page = pageTemplate();
    holder.addComponent<PageSwiper>().totalPages = numberOfPanels;
    for (int i = 1; i <= numberOfPanels; ++i) {
        GameObject& panel = placeUnder(scene().instantiate(page, {}), holder);
        panel.setName("Page-" + std::to_string(i));
        // Set after the parenting, since the position is relative to the holder. With a width of
        // 1000, pages 1, 2 and 3 sit at 0, 1000 and 2000.
        panel.transform().setLocalPosition({panelDimensions.w * static_cast<float>(i - 1), 0.0f});
        SetUpGrid(panel);
        // The last page takes what is left: with 45 levels at 20 a page, 40 are built before page
        // 3, which gets 5.
        LoadIcons(i == numberOfPanels ? numberOfLevels - currentLevelCount : amountPerPage, panel);
    }
}

void levelSelectionManagerScript::SetUpGrid(GameObject& panel) {
    GridLayoutGroup& grid = panel.addComponent<GridLayoutGroup>();
    grid.cellSize = iconDimensions.size();
    grid.childAlignment = TextAnchor::UpperCenter;
    grid.spacing = iconSpacing;
}

void levelSelectionManagerScript::LoadIcons(int numberOfIcons, GameObject& parentObject) {
    for (int k = 1; k <= numberOfIcons; ++k) {
        ++currentLevelCount;
        GameObject& icon = placeUnder(scene().instantiate(levelIcon, {}), parentObject);
        // The name counts within the page, while the level comes from the running count: at 20 a
        // page, the first icon of page 2 is named "Level 1" and stands for level 21.
        icon.setName("Level " + std::to_string(k));
        InitButtonLevelInfo(icon, currentLevelCount);
    }
}

// LoadIcons raises `currentLevelCount` just before the call, so it equals `i` here. The last level
// is left out of the unlocking because no level follows it.
void levelSelectionManagerScript::InitButtonLevelInfo(GameObject& icon, int i) {
    // Buttons are built in level order, so a level won just now opens the next one before that
    // one's button is shown.
    if (currentLevelCount != numberOfLevels && SaveAndLoad::GetIsLevelFinished(currentLevelCount))
        SaveAndLoad::SetLevelOpen(currentLevelCount + 1);
    if (ButtonDisplayScript* display = icon.getComponent<ButtonDisplayScript>()) display->init(i);
    if (Button* button = icon.getComponentInChildren<Button>()) {
        Ref<levelSelectionManagerScript> self(this);
        button->onClick.AddListener([self, i] {
            if (self) self->onLevelClick(i);
        });
    }
}

// The lock is tested before the energy, so a locked level costs nothing and never raises the
// pop-up. With 1 energy left, a click on an open level spends it and loads the level; at 0 the
// flag is raised instead.
void levelSelectionManagerScript::onLevelClick(int i) {
    if (!SaveAndLoad::GetIsLevelOpen(i)) {
        AudioManager::PlayCue("BuyFail");
        std::clog << "Level is locked\n";
        return;
    }
    AudioManager::PlayCue("ButtonClick2");
    if (VimtideManager::GetAmount(TimeValue::energy) > 0) {
        VimtideManager::Use(TimeValue::energy, 1);
        Loader::Load(Loader::Scene::Level, i);
    } else {
        showNoEneregyPopUp = true;
    }
}

// Null until LoadPanels has added the swiper, and it stays null when no button fits a page, so
// callers must check.
PageSwiper* levelSelectionManagerScript::swiper() const {
    GameObject* holder = levelHolder.get();
    return holder ? holder->getComponent<PageSwiper>() : nullptr;
}

// The callback captures nothing and looks up the engine and the manager each time it runs, so it
// can outlast a scene. Without a manager in the current scene, the report gets no "levelSelection"
// entry.
void levelSelectionManagerScript::registerReport() {
    RunReport::addContributor("levelSelection", [](nlohmann::json& report) {
        Engine* engine = Engine::current();
        if (!engine) return;
        const auto* manager = engine->scene().findObjectOfType<levelSelectionManagerScript>();
        if (!manager) return;
        nlohmann::json levels = nlohmann::json::array();
        for (int n = 1; n <= manager->numberOfLevels; ++n)
            levels.push_back({{"number", n},
                              {"open", SaveAndLoad::GetIsLevelOpen(n)},
                              {"finished", SaveAndLoad::GetIsLevelFinished(n)},
                              {"stars", SaveAndLoad::getLevelAmountOfStars(n)}});
        const PageSwiper* pages = manager->swiper();
        report["levelSelection"] = {{"amountPerPage", manager->amountPerPage},
                                    {"totalPages", pages ? pages->totalPages : 0},
                                    {"currentPage", pages ? pages->currentPage : 0},
                                    {"showNoEneregyPopUp", manager->showNoEneregyPopUp},
                                    {"levels", levels}};
    });
}
