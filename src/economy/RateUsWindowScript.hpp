#pragma once

#include <functional>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "ui/Sprite.hpp"

class Button;
class GameObject;
class Image;
class RateUsScript;

// The rate-us window (the object tagged "RateUs"): a star page, then for five stars a page that
// sends the player to the store page and a page that gives 50 coins, or for fewer stars a page of
// thanks. Every way out ends the offer for good: the save store remembers that the window was
// seen, and the main menu never offers it again.
class RateUsWindowScript : public Component {
  public:
    static constexpr int kRewardCoins = 50;

    Ref<GameObject> Screen1;         // star choice and the rate button
    Ref<GameObject> Screen2;         // five stars: go to the store page
    Ref<GameObject> Screen3;         // claim the reward
    Ref<GameObject> ScreenBadRate;   // fewer than five stars
    std::vector<Ref<Button>> stars;  // in order; star i is bound to updateStars(i + 1)
    int numberOfStarsUserClicked = 5;
    Sprite starOn, starOff;
    Ref<GameObject> mainMenuManager;  // found at start by the tag "MainMenuManager"
    Ref<RateUsScript> rateUsScript;   // on the same object

    // The main menu's rateUsWindowStatus setter, bound by the menu. Unbound, closing hides the
    // window itself.
    std::function<void(bool)> setRateUsWindowStatus;

    void updateStars(int number);
    // The pages in turn: stars chosen, store page opened, reward claimed (once).
    void clickedFirstRate();
    void clickedSecondRate();
    void clickedClaim();
    void close();

  protected:
    void start() override;

  private:
    bool claimed_ = false;
};
