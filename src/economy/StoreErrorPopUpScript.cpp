/*
 * Fills the pop-up's parts one setter at a time and skips a part the scene left out; a single mood
 * colour drives ribbon, title outline and badge, so they can't disagree.
 */
#include "economy/StoreErrorPopUpScript.hpp"

#include "art/Palette.hpp"
#include "art/UiTheme.hpp"
#include "ui/Image.hpp"
#include "ui/Text.hpp"

void StoreErrorPopUpScript::setTitle(const std::string& newTitle) {
    if (title) title->text = newTitle;
}

void StoreErrorPopUpScript::setText(const std::string& newText) {
    if (text) text->text = newText;
}

void StoreErrorPopUpScript::setSuccess(bool success) {
    const Color mood = success ? Palette::ButtonPrimary : Palette::ButtonDanger;
    if (ribbon) ribbon->sprite = UiTheme::header(mood);
    if (title) title->outlineColor = mood.darker(0.45f);
    if (badge) badge->sprite = UiTheme::roundButton(mood, success ? IconKind::Check : IconKind::Close);
}
