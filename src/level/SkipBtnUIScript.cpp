/*
 * Writes the hammer count on the badge at start; at zero it also disables the button and fades the
 * hammer.
 */
#include "level/SkipBtnUIScript.hpp"

#include <string>

#include "engine/GameObject.hpp"
#include "platform/SaveAndLoad.hpp"
#include "ui/Button.hpp"
#include "ui/Image.hpp"
#include "ui/Text.hpp"

void SkipBtnUIScript::start() {
    const int hammers = SaveAndLoad::getAmountOfHammers();
    // 9 is still shown as "9", 10 becomes "9+".
    if (hammers > 9) {
        if (AmountLabel) AmountLabel->text = "9+";
        return;
    }
    if (AmountLabel) AmountLabel->text = std::to_string(hammers);
    if (hammers != 0) return;
    if (Button* button = getComponent<Button>()) button->interactable = false;
    if (HammerImage) HammerImage->color = HammerImage->color.withAlpha(kFadedAlpha);
}
