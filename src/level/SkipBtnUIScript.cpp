/*
 * Turns the saved hammer count into the badge's label and look a single time, so a count that
 * changes later in the scene is not picked up here.
 */
#include "level/SkipBtnUIScript.hpp"

#include <string>

#include "economy/SaveAndLoad.hpp"
#include "engine/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

void SkipBtnUIScript::start() {
    const int hammers = SaveAndLoad::getAmountOfHammers();
    // Ten or more share one label, which keeps it to two characters.
    if (hammers > 9) {
        if (AmountLabel) AmountLabel->text = "9+";
        return;
    }
    if (AmountLabel) AmountLabel->text = std::to_string(hammers);
    if (hammers != 0) return;
    if (Button* button = getComponent<Button>()) button->interactable = false;
    if (HammerImage) HammerImage->color = HammerImage->color.withAlpha(kFadedAlpha);
}
