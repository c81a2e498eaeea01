#pragma once

#include <vector>

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "ui/Sprite.hpp"

class GameObject;
class Image;

// The star row of the win screen: each time it is shown it reveals its slots one by one, half a
// second apart in real time (the world is frozen then), lit for the stars earned, each with its
// sound ("star1".."star3", "nostar" for an unearned one).
class starManager : public Component {
  public:
    static constexpr float kRevealInterval = 0.5f;

    Sprite starOn;
    Sprite starOff;
    std::vector<Ref<Image>> stars;
    std::vector<Ref<GameObject>> starsObjects;
    int numOfStars = -1;  // -1: not yet rated

    void start() override;
    void onEnable() override;

    void setAmountOfStarToShow(int amount) { numOfStars = amount; }

  private:
    Routine reveal(int n);
};
