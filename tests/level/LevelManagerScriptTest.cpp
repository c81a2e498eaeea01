/*
 * Takes a level through its states, from the notice to play, pause, win and loss, and checks what
 * each change does to the time scale, the timer, the cues, the analytics events and the saved
 * progress. A test writes a level file, opens its scene and then acts through taps, keys or direct
 * calls on the manager. Some effects come within the call and others a set number of 1/60 s frames
 * later, so the frame counts between steps are part of what is tested.
 */
#include "LevelTestFixture.hpp"
#include "level/TapFruitScript.hpp"
#include "platform/SaveAndLoad.hpp"
#include "ui/Button.hpp"
#include "ui/Text.hpp"

namespace {
using State = LevelManagerScript::GameState;

// The using lines make these members public because the screen table further down holds plain
// functions that reach them through a LevelManagerTest reference, which protected access would
// refuse.
class LevelManagerTest : public LevelTest {
  public:
    using LevelTest::frames;
    using LevelTest::manager;
    using LevelTest::tap;
};

TEST_F(LevelManagerTest, TheWorldStaysFrozenBehindTheNoticeAndMovesOneFrameAfterItCloses) {
    writeLevel(1, "GetFruits", 30, 20, 10, {fruitAt(-2, 0), fruitAt(2, 0)});
    open(1);
    frames(30);
    EXPECT_EQ(manager().getGameStateAsString(), "PrePlay");
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(manager().timer, 0.0f);
    // This has to be fatal, since the next line indexes the first event.
    ASSERT_EQ(events("LevelStart").size(), 1u);
    EXPECT_EQ(std::get<int>(events("LevelStart")[0].params.at("Level")), 1);

    ASSERT_TRUE(tap("LevelNotice/CloseBtn"));
    EXPECT_EQ(manager().currentGameState, State::Playing);
    EXPECT_EQ(cueCount("ButtonClick"), 1);
    EXPECT_EQ(Time::timeScale(), 0.0f) << "the notice restores the time scale a frame later";
    frames(1);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    frames(1);
    // Two frames have run since the tap, but the first began with the time scale at 0, so the
    // timer holds one frame only.
    EXPECT_NEAR(manager().timer, kFrame, 1e-6);
    frames(60);
    // That one frame and 60 more make 61/60 s, about 1.017 s, which the clock shows as 00:01.
    EXPECT_NEAR(manager().timer, 61 * kFrame, 1e-4);
    EXPECT_EQ(scene().find("TopBar/TimeContainer/Time")->getComponent<Text>()->text, "00:01");
    frames(40);
    EXPECT_EQ(shown("LevelNotice"), nullptr) << "the notice has animated away";
}

TEST_F(LevelManagerTest, DeathsInOneFrameLoseOnceAndTheLoseScreenFollows) {
    writeLevel(1, "RescueDucks");
    open(1);
    startPlaying();
    frames(30);
    // Three deaths before the next frame must count as one loss, with one event and one cue.
    for (int duck = 0; duck < 3; ++duck) manager().Lose();
    EXPECT_EQ(events("LevelLose").size(), 1u);
    EXPECT_EQ(cueCount("Lost"), 1);
    EXPECT_EQ(manager().getGameStateAsString(), "Playing") << "Lost comes 0.3 s after the death";

    // 0.3 s is 18 frames; looking after 17 and after 19 leaves room for rounding in the summed
    // frame times.
    frames(17);
    EXPECT_NE(manager().currentGameState, State::Lost);
    frames(2);
    EXPECT_EQ(manager().getGameStateAsString(), "Lost");
    frames(1);
    EXPECT_NE(shown("LoseMenu"), nullptr);
    EXPECT_EQ(Time::timeScale(), 1.0f) << "the world moves on after the loss";
    // 17 + 2 + 1 frames have run since the death, so these 100 bring the total to 120, which is 2
    // s.
    frames(2 * 60 - 20);
    EXPECT_EQ(Time::timeScale(), 0.0f) << "and freezes 2 s after it";
    manager().Lose();
    EXPECT_EQ(events("LevelLose").size(), 1u);
}

TEST_F(LevelManagerTest, TheDinosaurStartsTheCountdownExceptInFruitLevels) {
    for (auto [type, counts] : {std::pair{"GetFruits", false}, {"RescueGirl", true}, {"RescueDucks", true}}) {
        SCOPED_TRACE(type);
        // Each pass overwrites Level1.json and loads the scene again, so the goal type under test
        // comes from the file.
        writeLevel(1, type);
        open(1);
        // The notice is still open here; the hit sets the countdown flag without play having
        // started.
        manager().EnemyGotHit();
        EXPECT_EQ(manager().isCountingDown, counts);
    }
}

TEST_F(LevelManagerTest, OnlyTheLastFruitStartsTheCountdown) {
    writeLevel(1, "GetFruits", 30, 20, 10, {fruitAt(-2, 0), fruitAt(2, 0)});
    open(1);
    startPlaying();
    std::vector<TapFruitScript*> fruit = scene().findObjectsOfType<TapFruitScript>();
    ASSERT_EQ(fruit.size(), 2u);
    // A frame runs after the first pick, so a countdown that started late would show as well.
    fruit[0]->pick();
    frames(1);
    EXPECT_FALSE(manager().isCountingDown);
    // The last pick starts the countdown inside the call, with no frame in between.
    fruit[1]->pick();
    EXPECT_TRUE(manager().isCountingDown);
}

TEST_F(LevelManagerTest, TheCountdownTicksFiveTimesThenWinsWithTheTimeTheGoalWasMet) {
    writeLevel(1, "RescueGirl", 30, 20, 10);
    open(1);
    startPlaying();
    frames(120);
    manager().EnemyGotHit();
    frames(1);
    // Read one frame after the hit, when the goal has been met; the win must report exactly this
    // time.
    const float goalTime = manager().timer;
    Text* label = scene().findWithTag("CountDown")->getComponent<Text>();
    EXPECT_TRUE(label->enabled());
    EXPECT_EQ(label->text, "5");

    // Starts at 1 because a countdown frame has already run above. Five seconds are 300 frames,
    // and the limit of 400 ends the loop if the win never comes.
    int steps = 1;
    for (; manager().currentGameState != State::Win && steps < 400; ++steps) frames(1);
    ASSERT_EQ(manager().currentGameState, State::Win);
    EXPECT_NEAR(steps, 301, 1) << "five seconds of countdown steps";
    EXPECT_EQ(cueCount("Tick"), 5);
    EXPECT_EQ(cueCount("Win"), 1);
    EXPECT_FALSE(label->enabled());
    EXPECT_EQ(manager().timer, goalTime) << "the five seconds do not count";
    EXPECT_EQ(Time::timeScale(), 0.0f);
    ASSERT_EQ(events("LevelWin").size(), 1u);
    EXPECT_FLOAT_EQ(std::get<float>(events("LevelWin")[0].params.at("Time")), goalTime);
    EXPECT_TRUE(SaveAndLoad::GetIsLevelFinished(1));
    // The goal was met after about 2 s, under the 10 s limit for three stars.
    EXPECT_EQ(SaveAndLoad::getLevelAmountOfStars(1), 3);

    EXPECT_EQ(shown("WinMenu"), nullptr) << "the win screen comes on the next frame";
    frames(1);
    EXPECT_NE(shown("WinMenu"), nullptr);
}

TEST_F(LevelManagerTest, ADeathDuringTheCountdownCancelsIt) {
    writeLevel(1, "RescueGirl");
    open(1);
    startPlaying();
    manager().EnemyGotHit();
    // One second in, about 240 frames of countdown are left; the 400 frames run after the loss are
    // more than that.
    frames(60);
    manager().Lose();
    ASSERT_TRUE(runUntil([&] { return manager().currentGameState == State::Lost; }, 30));
    frames(400);
    EXPECT_EQ(manager().currentGameState, State::Lost);
    EXPECT_FALSE(manager().isCountingDown);
    EXPECT_FALSE(scene().findWithTag("CountDown")->getComponent<Text>()->enabled());
    EXPECT_EQ(cueCount("Win"), 0);
    EXPECT_TRUE(events("LevelWin").empty());
    EXPECT_FALSE(SaveAndLoad::GetIsLevelFinished(1));
}

TEST_F(LevelManagerTest, PauseAndResumeOnlyFromTheirStatesAndNeverDuringTheCountdown) {
    writeLevel(1, "RescueGirl");
    open(1);
    // The level is still behind its notice, so the call must change nothing.
    manager().Pause();
    EXPECT_EQ(manager().currentGameState, State::PrePlay);
    startPlaying();

    ASSERT_TRUE(tap("TopBar/MenuButton"));
    EXPECT_EQ(manager().currentGameState, State::Pause);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(cueCount("Woosh1"), 1);
    frames(40);  // the pause screen slides in in real time
    ASSERT_TRUE(tap("PauseMenu/Container/ResumeBigBtn"));
    EXPECT_EQ(manager().currentGameState, State::Playing);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(cueCount("Woosh2"), 1);
    // The level is already playing, so a second resume must not sound the cue again.
    manager().Resume();
    EXPECT_EQ(cueCount("Woosh2"), 1);

    // Down and up both arrive before the frame runs, and the press must still count.
    engine->input().keyDown("Escape");
    engine->input().keyUp("Escape");
    frames(1);
    EXPECT_EQ(manager().currentGameState, State::Pause) << "Esc works the pause button";
    engine->input().keyDown("Escape");
    engine->input().keyUp("Escape");
    frames(1);
    EXPECT_EQ(manager().currentGameState, State::Playing) << "and resumes";

    frames(40);
    manager().EnemyGotHit();
    frames(1);
    EXPECT_FALSE(tap("TopBar/MenuButton")) << "the pause button is disabled by the countdown";
    // The key must be refused just as the disabled button is.
    engine->input().keyDown("Escape");
    frames(1);
    EXPECT_EQ(manager().currentGameState, State::Playing);
}

TEST_F(LevelManagerTest, RestartNeedsEnergy) {
    writeLevel(1, "RescueGirl");
    open(1);
    setEnergy(0);
    manager().restart();
    // The flag is set within the call; the pop-up's object is looked for only after some frames.
    EXPECT_TRUE(manager().showNoEneregyPopUp);
    frames(3);
    EXPECT_EQ(scene().name(), "Level1");
    EXPECT_NE(scene().findWithTag("NoEneregyPopUp"), nullptr);
    EXPECT_EQ(scene().findWithTag("currenteneregylabel")->getComponent<Text>()->text, "0/30")
        << "the pop-up carries the level's energy meter";
    ASSERT_TRUE(tap("NoEneregyPopUp/Container/Close"));
    frames(1);
    EXPECT_EQ(scene().findWithTag("NoEneregyPopUp"), nullptr);

    // With a single unit, the drop to 0 shows that a restart costs one, and that it is taken at
    // the call, before the loading scene appears.
    setEnergy(1);
    manager().restart();
    EXPECT_EQ(VimtideManager::GetAmount(TimeValue::energy), 0);
    frames(1);
    EXPECT_EQ(scene().name(), "LoadingScene");
    frames(1);
    EXPECT_EQ(scene().name(), "Level1");
    EXPECT_EQ(manager().currentGameState, State::PrePlay) << "a fresh attempt";
}

// The pause, win and lose screens let the world run before they ask for a restart; when it is
// refused the world must not run on behind the no-energy pop-up.
TEST_F(LevelManagerTest, ARefusedRestartLeavesAFrozenWorldFrozen) {
    // Each row brings the level to a screen where the world is frozen. The steps are plain
    // function pointers, so the lambdas capture nothing and get the test as an argument.
    struct Case {
        const char* screen;
        void (*reach)(LevelManagerTest&);
        const char* restartButton;
    } cases[] = {
        {"pause",
         [](LevelManagerTest& t) {
             ASSERT_TRUE(t.tap("TopBar/MenuButton"));
             t.frames(40);
         },
         "PauseMenu/Container/RestartBtn"},
        {"win",
         [](LevelManagerTest& t) {
             // Calling Win directly skips the countdown; one frame later the win screen is there.
             t.manager().Win();
             t.frames(1);
         },
         "WinMenu/Container/RestartBtn"},
        {"lose, after the freeze",
         [](LevelManagerTest& t) {
             t.manager().Lose();
             // The world freezes 2 s, or 120 frames, after the death, so 150 frames are past it.
             t.frames(150);
         },
         "LoseMenu/Container/RestartBtn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        writeLevel(1, "RescueGirl");
        open(1);
        startPlaying();
        c.reach(*this);
        // If the world were still moving here, the checks below would not show that the refusal
        // kept it frozen.
        ASSERT_EQ(Time::timeScale(), 0.0f);
        setEnergy(0);
        ASSERT_TRUE(tap(c.restartButton));
        frames(1);
        EXPECT_NE(scene().findWithTag("NoEneregyPopUp"), nullptr);
        // Taken once the pop-up is up; exact equality after 30 more frames catches even a single
        // frame of game time.
        const double gameTime = engine->clock().time;
        frames(30);
        EXPECT_EQ(Time::timeScale(), 0.0f);
        EXPECT_EQ(engine->clock().time, gameTime) << "the world stands still behind the pop-up";
        EXPECT_EQ(scene().name(), "Level1");
    }
}

TEST_F(LevelManagerTest, TargetTextsAndStateNames) {
    using T = LevelManagerScript::LevelType;
    EXPECT_EQ(LevelManagerScript::targetTextOf(T::RescueDucks), "Save the ducks!");
    EXPECT_EQ(LevelManagerScript::targetTextOf(T::RescueDuck), "Save the duck!");
    EXPECT_EQ(LevelManagerScript::targetTextOf(T::RescueGirl), "Save the girl!");
    EXPECT_EQ(LevelManagerScript::targetTextOf(T::GetFruits), "Get the fruits!");
    EXPECT_EQ(LevelManagerScript::targetTextOf(T::RescueAll), "Save them all!");
    EXPECT_EQ(LevelManagerScript::targetTextOf(T::GetRing), "Get the ring!");
    // A value that has no text of its own gives an empty string.
    EXPECT_EQ(LevelManagerScript::targetTextOf(static_cast<T>(9)), "");
    writeLevel(1, "GetRing");
    open(1);
    EXPECT_EQ(scene().find("LevelNotice/Card/Objective")->getComponent<Text>()->text, "Get the ring!");
}
}  // namespace
