#pragma once

#include <string>

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "ui/BackHandler.hpp"

class Text;
class Button;
class LevelManagerScript;
class LevelStarDisplayScript;

// The top bar of a level (tag "TopBar"): the level's name, the running play time, the stars
// still within reach and the pause button. The level manager pushes the time to it every frame
// of play.
class topBarScript : public Component, public BackHandler {
  public:
    Ref<Text> timerTextLabel;
    Ref<Text> levelLabel;
    Ref<LevelManagerScript> levelManager;
    Ref<Button> pauseBtn;
    Ref<LevelStarDisplayScript> levelStarDisplayScript;
    int currentAmountOfStars = 3;

    void start() override;
    // Back works the pause button, while it could be tapped (never during the win countdown).
    bool isBackOpen() const override;
    void onBackPressed() override;

    // Shows the time as minutes and seconds, "01:15"; the label changes once a second.
    void setTimerText(float time);
    // Shows the stars still within reach when their number changes.
    void updateStarDisplay(float oneStar, float twoStar, float threeStar, float currentTime);
    // 3 up to threeStar seconds, 2 up to twoStar, 1 up to oneStar, else 0.
    static int calcAmountOfStarToShow(float oneStar, float twoStar, float threeStar, float currentTime);
    // The pause button stops taking taps (the win countdown is on).
    void disablePauseBtn();
    void setLevelLabel(const std::string& level);

    // "{0:00}:{1:00}" of the minutes (0 to 59) and whole seconds (0 to 59) of `seconds`.
    static std::string formatMinutesSeconds(float seconds);
};
