/*
 * Leads the player from page to page by hiding one screen and showing the next, with the star
 * count from the first page choosing the branch. start() ties the stars to updateStars(),
 * clickedFirstRate() reads the count, and the five-star branch runs through clickedSecondRate() to
 * clickedClaim(). close() records the offer as seen and then has the window hidden.
 */
#include "economy/RateUsWindowScript.hpp"

#include "economy/CoinAccount.hpp"
#include "economy/RateUsScript.hpp"
#include "engine/Scene.hpp"
#include "platform/SaveAndLoad.hpp"
#include "shell/SoundCue.hpp"
#include "ui/Button.hpp"
#include "ui/Image.hpp"

namespace {
void setShown(GameObject* page, bool shown) {
    if (page) page->setActive(shown);
}
}  // namespace

void RateUsWindowScript::start() {
    mainMenuManager = scene().findWithTag("MainMenuManager");
    rateUsScript = gameObject().getComponent<RateUsScript>();
    for (size_t i = 0; i < stars.size(); ++i) {
        Button* star = stars[i].get();
        if (!star) continue;
        // The index is turned into a count from 1, so tapping stars[2] chooses three and lights
        // stars 0 to 2.
        star->onClick.AddListener([self = Ref<RateUsWindowScript>(this), number = static_cast<int>(i) + 1] {
            if (RateUsWindowScript* window = self.get()) window->updateStars(number);
        });
    }
}

void RateUsWindowScript::updateStars(int number) {
    numberOfStarsUserClicked = number;
    for (size_t i = 0; i < stars.size(); ++i)
        if (Button* star = stars[i].get())
            if (Image* face = star->gameObject().getComponent<Image>())
                face->sprite = static_cast<int>(i) < number ? starOn : starOff;
}

void RateUsWindowScript::clickedFirstRate() {
    setShown(Screen1.get(), false);
    // The count starts at 5, so a player who taps no star takes the five-star branch.
    if (numberOfStarsUserClicked == 5)
        setShown(Screen2.get(), true);
    else
        setShown(ScreenBadRate.get(), true);
}

void RateUsWindowScript::clickedSecondRate() {
    if (RateUsScript* store = rateUsScript.get()) store->PressedRateButton();
    setShown(Screen2.get(), false);
    setShown(Screen3.get(), true);
}

void RateUsWindowScript::clickedClaim() {
    // The reward is given once, however quickly the claim button is tapped again.
    if (!claimed_) {
        claimed_ = true;
        SoundCue::play("BuySuccessful");
        CoinAccount::of(scene()).AddCoins(kRewardCoins);
    }
    close();
}

void RateUsWindowScript::close() {
    // Saved first, so the offer counts as seen whichever way the window is hidden.
    SaveAndLoad::SetIsUserSeenRateUsPopUp(1);
    if (setRateUsWindowStatus)
        setRateUsWindowStatus(false);
    else
        gameObject().setActive(false);
}
