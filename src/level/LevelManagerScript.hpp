#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

class GameObject;
class Text;
class ScreenAnimator;
class PauseMenuScript;
class WinMenuScript;
class topBarScript;

// The life of one attempt at a level: the frozen start behind the level notice, the play timer,
// the five-second win countdown, the win and the loss, pause and resume, restart and leaving for
// the main menu. It sits on the object tagged "LevelManager"; characters, fruit and the dinosaur
// report to it, pins read its state, the screens call its operations. Each frame it shows and
// hides the end screens and the pop-ups from its own state.
class LevelManagerScript : public Component {
  public:
    enum class LevelType {
        RescueDucks = 0,
        RescueDuck = 1,
        RescueGirl = 2,
        GetFruits = 3,
        RescueAll = 4,
        GetRing = 5
    };
    enum class GameState { Pause = 0, Playing = 1, Lost = 2, Win = 3, PrePlay = 4 };

    static constexpr float kWinCountDownSeconds = 5.0f;
    static constexpr float kLostScreenDelay = 0.3f;
    static constexpr float kFreezeAfterLossDelay = 2.0f;

    // Designer-set per level.
    LevelType levelType = LevelType::RescueDuck;
    float oneStarTime = 0.0f;
    float twoStarsTime = 0.0f;
    float threeStarsTime = 0.0f;

    GameState currentGameState = GameState::PrePlay;
    float timer = 0.0f;
    bool isTimerUpdate = true;
    bool isCountingDown = false;
    float timeLeftForWinCountDown = kWinCountDownSeconds;
    bool isLost = false;
    // Public pop-up flags: the end screens and the pop-ups set and clear them directly.
    bool showNoEneregyPopUp = false;
    bool showSkipLevelPopUp = false;

    void start() override;
    void update() override;

    // Decides the win; a loss already on its way (a death in the last 0.3 s) keeps it from coming.
    void Win();
    // Only the first call of an attempt has any effect.
    void Lose();
    // An enemy was hit: that starts the win countdown, except in a fruit level.
    void EnemyGotHit();
    // Called by a fruit the heroine takes, before the fruit removes itself.
    void PlayerGotFruit();
    // Pause only from Playing, Resume only from Pause; each plays its woosh and works the pause screen.
    void Pause();
    void Resume();
    // Spends one energy and replays the level; with none left it raises the no-energy pop-up and
    // leaves a frozen world frozen.
    void restart();
    // Loads the main menu at the end of the frame.
    void goToMainMenu();
    // The level notice was closed: play begins.
    void userClickedNotification();
    // A character whose fate is still open (the heroine with water on her face) holds the win
    // countdown at its last second until it clears again or the character dies.
    void setInDanger(Component& character, bool inDanger);
    // True while a character set in danger is still alive.
    bool anyoneInDanger() const;

    // The goal shown on the level notice, and the state's name ("Playing").
    std::string getTargetText() const;
    std::string getGameStateAsString() const;
    GameState getCurrentGameState() const { return currentGameState; }
    LevelType getLevelType() const { return levelType; }
    // The flags the end screens raise to show the skip-level and no-energy pop-ups.
    void setSkipLevelPopUpStatus(bool status) { showSkipLevelPopUp = status; }
    void setNoMoreEneregyStatus(bool status) { showNoEneregyPopUp = status; }

    // The level number: the digits after "Level" in the scene's name.
    int levelNumber() const;
    // The stars the win screen gave this attempt; empty before a win.
    std::optional<int> wonStars() const { return wonStars_; }

    // The names level files and reports use; nothing (or "") for a name or value that is not one.
    static std::string_view levelTypeName(LevelType type);
    static std::optional<LevelType> levelTypeFromName(std::string_view name);
    static std::string_view gameStateName(GameState state);
    // The goal text of a level type ("" for a value that is not one).
    static std::string targetTextOf(LevelType type);

  private:
    void findScreens();
    void setShown(const Ref<GameObject>& screen, bool shown);
    void runCountDownStep();
    void playSound(const std::string& cue);
    Routine freezeWorldAfter(float seconds);
    Routine showLossAfter(float seconds);
    // The pause screen, the win screen and a loss older than its freeze keep the world still.
    bool worldHeldStill() const;

    Ref<GameObject> pauseMenu_;
    Ref<ScreenAnimator> pauseAnimator_;
    Ref<PauseMenuScript> pauseMenuScript_;
    Ref<GameObject> winMenu_;
    Ref<WinMenuScript> winMenuScript_;
    Ref<GameObject> loseMenu_;
    Ref<GameObject> noEnergyPopUp_;
    Ref<GameObject> skipLevelMenu_;
    Ref<topBarScript> topBar_;
    Ref<Text> countDownLabel_;
    std::optional<int> wonStars_;
    std::vector<Ref<Component>> inDanger_;
    bool frozenAfterLoss_ = false;
};
