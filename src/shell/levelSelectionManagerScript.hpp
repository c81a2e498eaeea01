#pragma once

#include "engine/Component.hpp"
#include "engine/Prefab.hpp"
#include "engine/Ref.hpp"
#include "engine/Vec2.hpp"
#include "render/RectF.hpp"

class GameObject;
class PageSwiper;

// Level selection (on the object tagged "LevelSelectionManager"): builds, when the scene starts,
// a row of pages of level buttons from two designer templates (the empty page holder and the
// level button), as many buttons as numberOfLevels and as many to a page as fit, and handles
// the taps: a closed level refuses, an open one costs one energy and loads, and with no energy
// left the out-of-energy pop-up (tag "NoEneregyPopUp") opens instead.
class levelSelectionManagerScript : public Component {
  public:
    static constexpr const char* kTag = "LevelSelectionManager";

    Ref<GameObject> levelHolder;  // the page holder; its size is one page
    Prefab levelIcon;             // the level-button template
    Ref<GameObject> thisCanvas;
    int numberOfLevels = 50;
    Vec2 iconSpacing{};
    RectF panelDimensions;
    RectF iconDimensions;
    int amountPerPage = 0;
    int currentLevelCount = 0;
    bool showNoEneregyPopUp = false;
    Ref<GameObject> noMoreEnergyPopUP;

    void start() override;
    void update() override;

    // Builds the pages of level buttons and their grids.
    void LoadPanels(int numberOfPanels);
    void SetUpGrid(GameObject& panel);
    void LoadIcons(int numberOfIcons, GameObject& parentObject);
    // Sets a button up for level `i`; a level won opens the next one first.
    void InitButtonLevelInfo(GameObject& icon, int i);
    // An open level spends one energy and loads; with none, the no-energy pop-up; a locked one only sounds.
    void onLevelClick(int i);
    void setNoMoreEneregyStatus(bool status) { showNoEneregyPopUp = status; }

    // Buttons per page for a page and a button of these sizes with `spacing` between buttons.
    static int iconsPerPage(Vec2 page, Vec2 icon, Vec2 spacing);
    // Pages for `levels` levels at `perPage` a page.
    static int pagesFor(int levels, int perPage);

    // The page swiper on the level holder, else null.
    PageSwiper* swiper() const;

    // The run report's "levelSelection": the pages and every level's state (absent elsewhere).
    static void registerReport();

  private:
    GameObject& placeUnder(GameObject& copy, GameObject& parent);
    Prefab pageTemplate() const;
};
