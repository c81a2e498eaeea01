// The editor's solve panel against a stand-in for the solver that answers with a small report of
// the solver's shape: the run beside the editor's frames, the progress, the counts, the shortest
// win, the rules' verdicts, and a listed plan replayed in the play-test.
#include <gtest/gtest.h>

#include "level/LevelTestFixture.hpp"
#include "platform/GameData.hpp"
#include "scenes/LevelEditorScript.hpp"
#include "scenes/LevelEditorSession.hpp"
#include "ui/Button.hpp"
#include "ui/RectTransform.hpp"
#include "ui/Text.hpp"

namespace {
const std::string kFixtures = std::string(FERROWIN_TEST_DATA_DIR) + "/solve";

class LevelSolvePanelTest : public LevelTest {
  protected:
    LevelEditorSession& session() { return LevelEditorSession::get(); }
    void openEditor(const std::vector<std::string>& solver) {
        session().start(GameData::levelsDir() / "Level1.json");
        session().solver = solver;
        ASSERT_TRUE(engine->loadSceneNow(LevelEditorScript::kScene));
        frames(1);
    }
    void tap(const std::string& path) {
        GameObject* o = engine->scene().find(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->getComponent<Button>()->press()) << path;
        frames(1);
    }
    std::string textOf(const std::string& path) {
        GameObject* o = engine->scene().find(path);
        return o && o->getComponent<Text>() ? o->getComponent<Text>()->text : "(no " + path + ")";
    }
    // Frames until the solver's run has ended (it runs beside them: a frame never waits for it).
    bool solved() {
        for (int i = 0; i < 100000; ++i) {
            if (session().solve && session().solve->state() != LevelSolveJob::State::Running) {
                frames(1);  // the scene is built again with the results
                return true;
            }
            frames(1);
        }
        return false;
    }
};

TEST_F(LevelSolvePanelTest, TheReportsCountsWinRulesAndPlansAreShownAndAPlanReplaysInThePlayTest) {
    openEditor({kFixtures + "/fake-solver.sh"});
    tap("SolveBtn");
    ASSERT_TRUE(solved());
    EXPECT_EQ(session().solve->done(), 4);
    EXPECT_EQ(session().solve->total(), 4);
    EXPECT_EQ(textOf("SolvePanel/Counts"), "4 plans: 1 won, 2 lost, 1 neither (25 % won)");
    EXPECT_EQ(textOf("SolvePanel/ShortestWin"), "Shortest win: 1 action, 3.12 s");
    EXPECT_EQ(textOf("SolvePanel/Rule0"), "ok  doing nothing never wins: waiting 60 s ends neither");
    EXPECT_EQ(textOf("SolvePanel/Rule1"), "FAILS  no single action wins alone: pulling the pin alone wins");
    EXPECT_EQ(textOf("SolvePanel/Plan1/Text"), "lost in 2.10 s: pull the pin fully after 0.25 s");

    // The level settings offer the player model's star times for the shortest win (1 action in
    // 3.12 s: 3.12 + 1.5 + 2 = 6.62, so 7 / 14 / 27 s) and take them as one step.
    tap("LevelBtn");
    EXPECT_EQ(textOf("Inspector/StarSuggestion"), "The solver's shortest win suggests 7 / 14 / 27 s");
    tap("Inspector/UseStarsBtn");
    EXPECT_EQ(session().model.level()["threeStarsTime"], 7);
    EXPECT_EQ(session().model.level()["twoStarsTime"], 14);
    EXPECT_EQ(session().model.level()["oneStarTime"], 27);
    EXPECT_EQ(session().model.undoDepth(), 1u);
    tap("SolveBtn");  // the panel again (a new run of the stand-in)
    ASSERT_TRUE(solved());

    // The winning plan's script (Level1's solution) plays the level to its win in the play-test.
    tap("SolvePanel/Plan0");
    frames(1);
    ASSERT_EQ(engine->scene().name(), LevelEditorScript::kPlayScene);
    auto* manager = engine->scene().findWithTag("LevelManager")->getComponent<LevelManagerScript>();
    EXPECT_TRUE(
        runUntil([&] { return manager->currentGameState == LevelManagerScript::GameState::Win; }, 900));
}

// While the solver runs the editor goes on: the bar and its line follow its progress lines.
TEST_F(LevelSolvePanelTest, TheProgressBarFollowsTheSolversProgressLines) {
    openEditor({"/bin/sh", "-c", "echo 'progress 1 4' >&2; exec sleep 30", "solver"});
    tap("SolveBtn");
    for (int i = 0; i < 100000 && session().solve->done() == 0; ++i) frames(1);
    frames(1);
    EXPECT_EQ(session().solve->state(), LevelSolveJob::State::Running);
    EXPECT_EQ(textOf("SolvePanel/ProgressText"), "Solving Level1: 1 of 4 plans");
    GameObject* bar = engine->scene().find("SolvePanel/ProgressWell/Progress");
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getComponent<RectTransform>()->sizeDelta.x, 250.0f);
    session().solve.reset();  // stops the solver
}

TEST_F(LevelSolvePanelTest, ASolverThatFailsOrCannotStartIsNamedInThePanel) {
    openEditor({kFixtures + "/no-such-solver"});
    tap("SolveBtn");
    EXPECT_NE(session().message.find("no-such-solver: cannot be started"), std::string::npos)
        << session().message;

    openEditor({"/bin/sh", "-c", "echo 'no level Level1 in the folder' >&2; exit 2", "solver"});
    tap("SolveBtn");
    ASSERT_TRUE(solved());
    EXPECT_EQ(textOf("SolvePanel/Error"),
              "the solver stopped with exit code 2: no level Level1 in the folder");
}
}  // namespace
