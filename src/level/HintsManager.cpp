/*
 * Holds the built-in tips and puts a randomly drawn one into the label.
 */
#include "level/HintsManager.hpp"

#include "engine/Random.hpp"
#include "ui/Text.hpp"

HintsManager::HintsManager()
    : hintsList{
          "Hint: Purple pins will fall at max range",
          "Hint: Blue the dinosaur does'nt like to wait and she will walk towards tessin and the ducks",
          "Hint: Lava can burn wood",
          "Hint: Boulder can break wood",
          "Hint: Lava can be extinguished with water",
          "Hint: Lava can burn thorns",
          "Hint: Everybody can just finish a level, but can you get 3 stars?",
          "Hint: You can get energy refills and upgrades at the shop",
          "Hint: Out of energy?, you can watch an ad and get energy for FREE!",
          "Hint: Show us your support and rate us and the Appstore and Google play store :D",
      } {}

// The list is public and may have been emptied, so that is checked before indexing. The tip is
// drawn before the label is looked at, so a manager without a label still uses up one random
// number.
void HintsManager::setRandomHint() {
    if (hintsList.empty()) return;
    std::string tip = hintsList[Random::Range(0, static_cast<int>(hintsList.size()))];
    if (hintLabel) hintLabel->text = tip;
}
