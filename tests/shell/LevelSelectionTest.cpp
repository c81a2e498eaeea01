/*
 * Checks the level selection screen from its arithmetic up to whole gestures. Plain tests cover
 * the static sums for grid, glide and worlds. The fixture tests write progress to the save store,
 * open the scene and then tap, drag or press keys, reading the result from buttons, holder
 * position, sound cues and scene names. Progress is stored before open(), because the buttons take
 * their look from it as the scene starts. Page positions are measured from the holder's resting
 * place, one screen width of 1080 per page.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/RunReport.hpp"
#include "platform/SaveAndLoad.hpp"
#include "scenes/MenuSceneFixture.hpp"
#include "shell/ButtonDisplayScript.hpp"
#include "shell/ButtonStarDisplayManager.hpp"
#include "shell/IdleMotion.hpp"
#include "shell/PageIndicatorScript.hpp"
#include "shell/PageSwiper.hpp"
#include "shell/WorldTitleScript.hpp"
#include "shell/levelSelectionManagerScript.hpp"
#include "ui/Image.hpp"

namespace {
using Look = ButtonDisplayScript::Look;
constexpr const char* kHolder = "LevelHolder";

class LevelSelectionTest : public MenuSceneTest {
  protected:
    // Searched for in the scene now open, so a reference kept across open() would point into the
    // old scene.
    levelSelectionManagerScript& manager() {
        return *scene().findObjectOfType<levelSelectionManagerScript>();
    }
    PageSwiper& swiper() { return *manager().swiper(); }
    Vec2 holderAt() { return shown(kHolder)->transform().position(); }
    // Level n's button: "Level k" on "Page-p".
    GameObject* button(int n) {
        // Levels count from 1, hence the minus one before dividing. With 15 per page, level 17
        // gives 16 / 15 + 1 = page 2 and 16 % 15 + 1 = button 2. The number must be that of a
        // built level, because the helpers below dereference the result.
        const int perPage = manager().amountPerPage;
        return shown("Page-" + std::to_string((n - 1) / perPage + 1) + "/Level " +
                     std::to_string((n - 1) % perPage + 1));
    }
    ButtonDisplayScript& display(int n) { return *button(n)->getComponent<ButtonDisplayScript>(); }
    std::string faceOf(int n) { return button(n)->getComponent<Image>()->sprite.name; }
    int litStars(int n) { return button(n)->getComponentInChildren<ButtonStarDisplayManager>()->litStars(); }
    // Open, finished and stars are stored separately, so a test can also set just one of them to
    // get an uneven state.
    void finish(int n, int stars) {
        SaveAndLoad::SetLevelOpen(n);
        SaveAndLoad::SetLevelFinished(n);
        SaveAndLoad::setLevelAmountOfStars(n, stars);
    }
    // A sideways swipe of `pixels` (positive: to the left, towards the next page) across the
    // middle of the page row, and the glide that follows it.
    void swipe(float pixels) {
        // The wait is longer than the glide, so the holder has come to rest and can be compared
        // exactly.
        drag({700, 1060}, {700 - pixels, 1060}, 8);
        seconds(swiper().easing + 0.1);
    }
};

TEST(LevelSelectionGrid, ButtonsPerPageAndPagesFollowFromTheSizes) {
    // A button with its gap takes 310 by 246, so 1080 by 1300 holds 3 columns and 5 rows, 15 in
    // all. Without gaps it is 4 by 6, or 24. A page 200 wide has no room for even one column of
    // 250.
    EXPECT_EQ(levelSelectionManagerScript::iconsPerPage({1080, 1300}, {250, 210}, {60, 36}), 15);
    EXPECT_EQ(levelSelectionManagerScript::iconsPerPage({1080, 1300}, {250, 210}, {0, 0}), 24);
    EXPECT_EQ(levelSelectionManagerScript::iconsPerPage({200, 1300}, {250, 210}, {60, 36}), 0)
        << "does not fit";
    // Rounds up: 50 levels need a fourth page for the last 5, while 45 fill exactly 3. Zero
    // buttons per page gives zero pages, not a division by zero.
    EXPECT_EQ(levelSelectionManagerScript::pagesFor(50, 15), 4);
    EXPECT_EQ(levelSelectionManagerScript::pagesFor(45, 15), 3);
    EXPECT_EQ(levelSelectionManagerScript::pagesFor(1, 15), 1);
    EXPECT_EQ(levelSelectionManagerScript::pagesFor(0, 15), 0);
    EXPECT_EQ(levelSelectionManagerScript::pagesFor(10, 0), 0);
}

TEST(LevelSelectionGlide, TheGlideEasesInAndOut) {
    // The curve is 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625. Times outside 0 to 1 are
    // held at the ends, so a late frame cannot overshoot the page.
    const std::pair<float, float> cases[] = {{-1.0f, 0.0f}, {0.0f, 0.0f}, {0.25f, 0.15625f},
                                             {0.5f, 0.5f},  {1.0f, 1.0f}, {2.0f, 1.0f}};
    for (auto [t, s] : cases) EXPECT_FLOAT_EQ(PageSwiper::smoothStep(t), s) << t;
}

TEST_F(LevelSelectionTest, FiftyLevelsMakeFourPagesOfFifteenFifteenFifteenAndFive) {
    addLevels(50);
    open("LevelSelection");
    EXPECT_EQ(manager().numberOfLevels, 50) << "as many as there are level files";
    EXPECT_EQ(manager().amountPerPage, 15);
    EXPECT_EQ(swiper().totalPages, 4);
    EXPECT_EQ(manager().currentLevelCount, 50);
    const int expected[] = {15, 15, 15, 5};
    for (int p = 1; p <= 4; ++p) {
        GameObject* page = shown("Page-" + std::to_string(p));
        ASSERT_NE(page, nullptr) << p;
        EXPECT_EQ(page->transform().childCount(), expected[p - 1]) << "page " << p;
        // Pages stand side by side inside the holder, page 3 at 2160, so turning a page only moves
        // the holder.
        EXPECT_FLOAT_EQ(page->transform().localPosition().x, 1080.0f * (p - 1));
    }
    EXPECT_EQ(shown("Page-5"), nullptr);
    EXPECT_NE(shown("Page-4/Level 5"), nullptr);
    EXPECT_EQ(shown("Page-4/Level 6"), nullptr);
}

TEST_F(LevelSelectionTest, LockedOpenFinishedAndThreeStarLevelsEachLookTheirOwn) {
    addLevels(6);
    finish(1, 3);
    finish(2, 1);
    SaveAndLoad::SetLevelFinished(3);  // skipped, say, with its open flag never stored
    open("LevelSelection");

    // Level 2 finished opens level 3 before its button is shown; level 3 finished opens 4.
    const std::tuple<int, Look, const char*, int, const char*> cases[] = {
        {1, Look::ThreeStars, "levelGot3Star", 3, "1"}, {2, Look::Finished, "levelFinished", 1, "2"},
        {3, Look::Finished, "levelFinished", 0, "3"},   {4, Look::Open, "levelOpen", 0, "4"},
        {5, Look::Locked, "levelOpen", 0, ""},          {6, Look::Locked, "levelOpen", 0, ""}};
    // Finished counts even without a stored open flag, as level 3 shows. Only a full three stars
    // changes the face again. A locked button keeps the open face and is told apart by its padlock
    // and empty label.
    for (auto [n, look, face, stars, label] : cases) {
        SCOPED_TRACE(n);
        const std::string path = "Page-1/Level " + std::to_string(n);
        EXPECT_EQ(display(n).look(), look);
        EXPECT_EQ(faceOf(n), face);
        EXPECT_EQ(litStars(n), stars);
        EXPECT_EQ(textOf(path + "/LevelIndex"), label);
        EXPECT_EQ(shown(path + "/Lock") != nullptr, look == Look::Locked)
            << "the padlock covers a closed level";
        EXPECT_EQ(display(n).invite->enabled(), look == Look::Open) << "only the level to play next pulses";
    }
    EXPECT_TRUE(SaveAndLoad::GetIsLevelOpen(3)) << "stored at once";
    EXPECT_TRUE(SaveAndLoad::GetIsLevelOpen(4));
    EXPECT_FALSE(SaveAndLoad::GetIsLevelOpen(5));
}

TEST_F(LevelSelectionTest, TheLastLevelFinishedOpensNothingBeyondTheList) {
    addLevels(3);
    for (int n = 1; n <= 3; ++n) finish(n, 2);
    open("LevelSelection");
    // Finishing a level normally opens the next, so without a bound at the number of levels this
    // would have stored level 4 as open.
    EXPECT_FALSE(SaveAndLoad::GetIsLevelOpen(4));
}

TEST_F(LevelSelectionTest, ALockedLevelRefusesWithASoundAndNothingElse) {
    addLevels(3);
    SaveAndLoad::SetLevelOpen(1);
    open("LevelSelection");
    // Enough energy to play, so the refusal can only come from the lock.
    setEnergy(5);
    tap("Level 3");
    EXPECT_EQ(cueCount("BuyFail"), 1);
    EXPECT_EQ(cueCount("ButtonClick2"), 0);
    // Looks at several steps in a row, so a scene load that starts late would be caught as well.
    EXPECT_EQ(scenesOver(3), (std::vector<std::string>(3, "LevelSelection")));
    EXPECT_EQ(energy(), 5);
    EXPECT_FALSE(manager().showNoEneregyPopUp);
}

TEST_F(LevelSelectionTest, AnOpenLevelCostsOneEnergyAndLoads) {
    addLevels(3);
    SaveAndLoad::SetLevelOpen(1);
    open("LevelSelection");
    setEnergy(5);
    tap("Level 1");
    EXPECT_EQ(cueCount("ButtonClick2"), 1);
    EXPECT_EQ(energy(), 4);
    // The tap leads to the loading scene first; the level itself follows at the next step.
    EXPECT_EQ(sceneName(), "LoadingScene");
    EXPECT_EQ(scenesOver(1), (std::vector<std::string>{"Level1"}));
}

TEST_F(LevelSelectionTest, WithNoEnergyATapOpensThePopUpAndSpendsNothing) {
    addLevels(3);
    SaveAndLoad::SetLevelOpen(1);
    open("LevelSelection");
    // Everything below rests on the empty meter, so the test stops here if it is not empty.
    ASSERT_EQ(energy(), 0);
    EXPECT_EQ(shown("NoEneregyPopUp"), nullptr) << "hidden on the first frame";
    tap("Level 1");
    EXPECT_EQ(cueCount("ButtonClick2"), 1);
    EXPECT_TRUE(manager().showNoEneregyPopUp);
    // The tap sets the flag; the window is given one more frame to follow it.
    frame();
    EXPECT_NE(shown("NoEneregyPopUp"), nullptr);
    EXPECT_EQ(energy(), 0);
    EXPECT_EQ(scenesOver(3), (std::vector<std::string>(3, "LevelSelection")));
    EXPECT_EQ(RunReport::build()["levelSelection"]["showNoEneregyPopUp"], true);
}

TEST_F(LevelSelectionTest, ASwipePastTheThresholdTurnsThePageAndAShortOneSpringsBack) {
    addLevels(50);
    SaveAndLoad::SetLevelOpen(1);
    open("LevelSelection");
    setEnergy(5);
    const Vec2 rest = holderAt();

    // A fifth of 1080 is 216, and the limit itself counts: 215 springs back, 216 turns the page.
    swipe(215);  // just under a fifth of the screen
    EXPECT_EQ(swiper().currentPage, 1);
    EXPECT_EQ(holderAt(), rest);
    swipe(216);  // a fifth
    EXPECT_EQ(swiper().currentPage, 2);
    // Turning forward moves the holder left, so page 2 rests at 1080 less in x.
    EXPECT_EQ(holderAt(), (rest - Vec2{1080, 0}));
    swipe(-400);
    EXPECT_EQ(swiper().currentPage, 1);
    EXPECT_EQ(holderAt(), rest);
    swipe(-400);  // before the first page: nothing there
    EXPECT_EQ(swiper().currentPage, 1);
    EXPECT_EQ(holderAt(), rest);
    EXPECT_EQ(energy(), 5) << "a swipe across a level button taps nothing";
    EXPECT_EQ(sceneName(), "LevelSelection");
}

TEST_F(LevelSelectionTest, TheRowFollowsTheFingerAndGlidesWithEasing) {
    addLevels(20);
    open("LevelSelection");
    const Vec2 rest = holderAt();
    // The pointer is moved by hand here, not through swipe(), so that the row can be looked at in
    // the middle of the drag and of the glide.
    engine->input().pointerDown({700, 1060});
    frame();
    engine->input().pointerMove({600, 1060});
    frame();
    EXPECT_FLOAT_EQ(holderAt().x, rest.x - 100) << "following the finger";
    engine->input().pointerMove({400, 1060});
    frame();
    engine->input().pointerUp({400, 1060});
    frame();
    const float start = holderAt().x;  // the first step of the glide is in
    // One frame of the glide has already run, so it is taken off to land at 0.25 s in all.
    seconds(0.25 - 1.0 / 60.0);
    const float halfway = holderAt().x;
    EXPECT_LT(halfway, start);
    // Halfway the curve is at 0.5, so the holder should be at rest.x - 540 - 150 = rest.x - 690.
    // That is midway between the release point, 300 to the left, and the next page, 1080 to the
    // left. The tolerance allows for the glide moving in whole frames.
    EXPECT_NEAR(halfway,
                rest.x - 1080 * PageSwiper::smoothStep(0.5f) - 300 * (1 - PageSwiper::smoothStep(0.5f)),
                40.0f);
    seconds(0.3);
    EXPECT_EQ(holderAt(), (rest - Vec2{1080, 0})) << "exactly at the page";
}

TEST_F(LevelSelectionTest, ThePageButtonsTurnAPageEachAndStopAtTheEnds) {
    // At 15 per page, 31 levels make three pages, the last with a single button.
    addLevels(31);
    open("LevelSelection");
    const Vec2 rest = holderAt();
    auto* dots = scene().findObjectOfType<PageIndicatorScript>();
    frame();
    EXPECT_EQ(dots->litDot(), 1);
    // The taps follow each other without waiting for the glide, so the turns must add up while the
    // row is still moving.
    tap("NextPageBtn");
    tap("NextPageBtn");
    tap("NextPageBtn");  // there is no fourth page
    seconds(0.6);
    EXPECT_EQ(swiper().currentPage, 3);
    EXPECT_EQ(holderAt(), (rest - Vec2{2160, 0}));
    EXPECT_EQ(dots->litDot(), 3);
    // The third tap turns no page but still clicks.
    EXPECT_EQ(cueCount("ButtonClick"), 3);
    EXPECT_LT(buttonAt("NextPageBtn")->getComponent<Image>()->color.a, 1.0f) << "faded at the last page";
    // Goes back one page, from 3 to 2, despite its name.
    tap("LastPageBtn");
    seconds(0.6);
    EXPECT_EQ(swiper().currentPage, 2);
    EXPECT_EQ(holderAt(), (rest - Vec2{1080, 0}));
}

TEST(LevelSelectionWorlds, APageShowsTheWorldOfItsFirstLevel) {
    // The world follows from the page's first level, (page - 1) * perPage + 1, at 15 levels a
    // world. With 10 per page, page 2 starts at level 11, still world 1, and page 3 at level 21,
    // in world 2. A page or page size of 0 gives world 0.
    const std::tuple<int, int, int> cases[] = {{1, 15, 1}, {2, 15, 2}, {4, 15, 4}, {5, 15, 5},
                                               {2, 10, 1}, {3, 10, 2}, {0, 15, 0}, {1, 0, 0}};
    for (auto [page, perPage, world] : cases)
        EXPECT_EQ(WorldTitleScript::worldOfPage(page, perPage), world) << page << " of " << perPage;
}

TEST_F(LevelSelectionTest, EachPageIsAWorldUnderItsName) {
    addLevels(50);
    // Level 16 has to be open for its number to be read, since a locked button has an empty label.
    finish(16, 2);
    open("LevelSelection");
    frame();
    EXPECT_EQ(textOf("WorldTitle"), "World 1: Sunny Meadow");
    EXPECT_EQ(textOf("Page-2/Level 1/LevelIndex"), "16") << "a world's first level opens its page";
    tap("NextPageBtn");
    seconds(0.6);
    EXPECT_EQ(textOf("WorldTitle"), "World 2: Sandy Dunes");
    tap("NextPageBtn");
    tap("NextPageBtn");
    seconds(0.6);
    EXPECT_EQ(swiper().currentPage, 4);
    EXPECT_EQ(textOf("WorldTitle"), "World 4: Fire Mountain");
    tap("LastPageBtn");
    seconds(0.6);
    EXPECT_EQ(textOf("WorldTitle"), "World 3: Crystal Cave");
}

TEST_F(LevelSelectionTest, TheHomeButtonAndEscapeLeadBackToTheMainMenu) {
    addLevels(2);
    // The scene is opened afresh in each round, as the first way out has already left it.
    for (bool byKey : {false, true}) {
        open("LevelSelection");
        if (byKey) {
            engine->input().keyDown("Escape");
            frame();
            engine->input().keyUp("Escape");
        } else {
            tap("HomeBtn");
        }
        EXPECT_EQ(sceneName(), "LoadingScene") << (byKey ? "Escape" : "home button");
        EXPECT_EQ(scenesOver(1), (std::vector<std::string>{"MainMenu"}));
    }
}

TEST_F(LevelSelectionTest, TheReportListsEveryLevelsState) {
    addLevels(3);
    finish(1, 2);
    open("LevelSelection");
    nlohmann::json section = RunReport::build()["levelSelection"];
    EXPECT_EQ(section["totalPages"], 1);
    EXPECT_EQ(section["currentPage"], 1);
    ASSERT_EQ(section["levels"].size(), 3u);
    EXPECT_EQ(section["levels"][0],
              (nlohmann::json{{"number", 1}, {"open", true}, {"finished", true}, {"stars", 2}}));
    // Level 2 was never opened by the test: it is open because level 1 is finished.
    EXPECT_EQ(section["levels"][1]["open"], true);
    EXPECT_EQ(section["levels"][2]["open"], false);
}
}  // namespace
