#pragma once

#include <string>

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

class Button;
class Text;
class GameObject;
class LevelManagerScript;
class starManager;

// The win screen (tag "WinMenu"): rates the attempt into stars, computes the score, keeps the
// best score of the level and offers next level, restart, main menu and share. It works while
// the world is frozen.
class WinMenuScript : public Component {
  public:
    Ref<Button> mainMenuBtn;
    Ref<Button> restartBtn;
    Ref<Button> nextLevelBtn;
    Ref<Button> shareBtn;
    Ref<LevelManagerScript> levelManager;
    Ref<starManager> mStarManager;
    Ref<Text> levelLabelText;
    Ref<Text> scoreLabel;
    Ref<Text> BestscoreLabel;
    Ref<GameObject> newLabel;
    std::string currentLevel;
    float currentTimeForShare = 0.0f;
    bool newBestFlag = false;

    void start() override;

    // Called once by the level manager's Win; returns the stars, which the manager stores.
    int startWinSequence(float oneStar, float twoStar, float threeStar, float currentTime);
    // The same as topBarScript::calcAmountOfStarToShow.
    static int calcAmountOfStarToShow(float oneStar, float twoStar, float threeStar, float currentTime);
    // This attempt's score, by scoreFor().
    int calcScore() const;
    // Stores `score` as the level's best when it beats it, and raises newBestFlag.
    void updateScoreData(int score);
    void setLevelLabel(const std::string& level);

    // Next level spends one energy (none past the last level); with none left it raises the no-energy pop-up.
    void onNextLevelClicked();
    void onRestartClicked();
    void onMainMenuClicked();
    // Shares the level, time and score once a win; the button then stays off.
    void onShareClicked();

    // The score rule: (n / 10) * 1000 - time in single precision, truncated, never negative.
    static int scoreFor(float levelNumber, float time);
};
