#include <set>

#include "LevelTestFixture.hpp"
#include "level/HintsManager.hpp"
#include "level/topBarScript.hpp"
#include "ui/Text.hpp"

namespace {
class TopBarAndNoticeTest : public LevelTest {
  protected:
    int starsShown() {
        int n = 0;
        for (const char* star : {"Star1", "Star2", "Star3"})
            n += shown(std::string("TopBar/StarDisplay/") + star) ? 1 : 0;
        return n;
    }
};

TEST_F(TopBarAndNoticeTest, TimeReadsAsMinutesAndSeconds) {
    // Parts of a second are cut, not rounded: 59.999 stays 00:59, and 75.4 is 1 min and 15.4 s, so
    // 01:15.
    struct Case {
        float seconds;
        const char* text;
    } cases[] = {{0.0f, "00:00"},  {5.99f, "00:05"},  {59.999f, "00:59"},
                 {75.4f, "01:15"}, {600.0f, "10:00"}, {3599.0f, "59:59"}};
    for (const Case& c : cases) EXPECT_EQ(topBarScript::formatMinutesSeconds(c.seconds), c.text) << c.seconds;
}

TEST_F(TopBarAndNoticeTest, TheBarLosesAStarAsEachThresholdPasses) {
    writeLevel(12, "RescueGirl", 60, 40, 20);
    open(12);
    EXPECT_EQ(scene().find("TopBar/CurrentLevel/Label")->getComponent<Text>()->text, "Level: 12");
    topBarScript* bar = scene().findWithTag("TopBar")->getComponent<topBarScript>();
    // A time equal to a threshold still keeps the star: 20 shows three, 20.01 two. Times rise from
    // step to step, as on a running clock.
    struct Step {
        float time;
        int stars;
    } steps[] = {{1.0f, 3},   {20.0f, 3}, {20.01f, 2}, {40.0f, 2},
                 {40.01f, 1}, {60.0f, 1}, {60.01f, 0}, {500.0f, 0}};
    for (const Step& s : steps) {
        bar->updateStarDisplay(60, 40, 20, s.time);
        EXPECT_EQ(starsShown(), s.stars) << s.time;
        EXPECT_EQ(bar->currentAmountOfStars, s.stars);
    }
}

TEST_F(TopBarAndNoticeTest, PlayTimeDrivesTheBar) {
    writeLevel(1, "RescueGirl", 3, 2, 1);
    open(1);
    startPlaying();
    // 61 frames are 1.017 s, just past the 1 s threshold; with the 120 below it is 3.017 s, past
    // the last one at 3 s.
    frames(61);
    EXPECT_EQ(starsShown(), 2);
    EXPECT_EQ(scene().find("TopBar/TimeContainer/Time")->getComponent<Text>()->text, "00:01");
    frames(120);
    EXPECT_EQ(starsShown(), 0);
}

TEST_F(TopBarAndNoticeTest, TheTutorialHintGoesWhenPlayStarts) {
    writeLevel(1, "RescueGirl", 30, 20, 10,
               {{{"prefab", "Hint"}, {"position", {0, 5}}, {"text", "Pull the pin!"}}});
    open(1);
    ASSERT_NE(scene().findWithTag("Hint"), nullptr);
    frames(10);
    ASSERT_NE(scene().findWithTag("Hint"), nullptr) << "shown with the notice";
    ASSERT_TRUE(tap("LevelNotice/CloseBtn"));
    frames(1);
    EXPECT_EQ(scene().findWithTag("Hint"), nullptr);
}

TEST_F(TopBarAndNoticeTest, EveryTipCanBeDrawn) {
    writeLevel(1, "RescueGirl");
    open(1);
    HintsManager* hints = scene().findObjectOfType<HintsManager>();
    ASSERT_NE(hints, nullptr);
    ASSERT_EQ(hints->hintsList.size(), 10u);
    // The fixed seed makes the draws repeatable. If ten tips are drawn evenly, the chance of
    // missing a given one in 400 draws is 0.9^400, about 5e-19.
    engine->random().reseed(42);
    std::set<std::string> seen;
    for (int i = 0; i < 400; ++i) {
        hints->setRandomHint();
        seen.insert(hints->hintLabel->text);
    }
    EXPECT_EQ(seen, std::set<std::string>(hints->hintsList.begin(), hints->hintsList.end()));
    EXPECT_TRUE(seen.count("Hint: Lava can burn wood"));
}
}  // namespace
