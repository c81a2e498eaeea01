/*
 * Edits a UTF-8 string from queued input entries while this object holds the TextInput focus.
 * update() takes the entries; apply() filters typed text through accepted() and appends it,
 * eraseLast() drops the last character, and both end in setText() so listeners hear the change.
 * Typing works at the end of the text alone, so the caret is drawn there. Giving up the focus goes
 * through deactivateInputField(), which raises onEndEdit.
 */
#include "ui/InputField.hpp"

#include <cctype>
#include <cmath>

#include "engine/GameObject.hpp"
#include "engine/TextInput.hpp"
#include "engine/Time.hpp"
#include "render/Painter.hpp"
#include "ui/RectTransform.hpp"
#include "ui/Text.hpp"
#include "ui/UiAffine.hpp"

namespace {

// Bytes of the form 10xxxxxx continue a character: 0xA9 does, while 0x41 and the lead byte 0xC3 do
// not.
bool isContinuationByte(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

size_t characterCount(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if (!isContinuationByte(c)) ++n;
    return n;
}

// Half a blink: the caret shows for this long, then hides for as long.
constexpr float kCaretBlinkSeconds = 0.53f;
}  // namespace

InputField* InputField::focused() {
    // Null when nothing has the focus, and also when the holder is not an InputField.
    return dynamic_cast<InputField*>(TextInput::focus());
}

void InputField::pressWentDown(GameObject* pressed) {
    InputField* field = focused();
    if (!field) return;
    // Walks up from the pressed object, so a press on a child of the field keeps the focus. A null
    // press skips the loop and ends editing.
    for (Transform* t = pressed ? &pressed->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &field->gameObject()) return;
    field->deactivateInputField();
}

void InputField::setText(const std::string& value) {
    // Stopping on an equal value lets a listener write the same text back without an endless loop.
    // The limit and validation are not applied here; they belong to typed text.
    if (value == text) return;
    text = value;
    onValueChanged.invoke(text);
}

void InputField::setTextWithoutNotify(const std::string& value) {
    text = value;
}

void InputField::activateInputField() {
    if (!isInteractable() || isFocused()) return;
    // The other field's onEndEdit runs here, before this field takes the focus.
    if (InputField* other = focused()) other->deactivateInputField();
    TextInput::setFocus(this);
}

void InputField::deactivateInputField() {
    if (!isFocused()) return;
    // The focus goes first, so a listener that calls this again returns at once instead of raising
    // onEndEdit twice.
    TextInput::setFocus(nullptr);
    onEndEdit.invoke(text);
}

void InputField::onPointerClick(const PointerEvent&) {
    activateInputField();
}

void InputField::onDisable() {
    Selectable::onDisable();
    deactivateInputField();
}

void InputField::update() {
    if (!isFocused()) return;
    for (const TextInput::Entry& e : TextInput::take()) {
        switch (e.kind) {
            case TextInput::Kind::Text:
                apply(e.text);
                break;
            case TextInput::Kind::Backspace:
                eraseLast();
                break;
            case TextInput::Kind::Submit:
                deactivateInputField();
                // Entries behind Submit in this batch are not applied: "12", Submit, "3" leaves
                // 12.
                return;
        }
    }
}

// Unwanted characters are dropped and the rest kept, so "1a2" gives "12" under Integer.
std::string InputField::accepted(const std::string& typed) const {
    std::string out;
    size_t count = characterCount(text);
    for (size_t i = 0; i < typed.size();) {
        // One UTF-8 character at a time.
        size_t len = 1;
        while (i + len < typed.size() && isContinuationByte(static_cast<unsigned char>(typed[i + len])))
            ++len;
        unsigned char first = static_cast<unsigned char>(typed[i]);
        bool ascii = len == 1 && first < 0x80;
        bool ok = first >= 0x20 && first != 0x7F;
        // A minus passes only as the very first character: typed into an empty field, "-5-" gives
        // "-5".
        if (characterValidation == CharacterValidation::Integer)
            ok = ok && ascii && (std::isdigit(first) || (first == '-' && text.empty() && out.empty()));
        else if (characterValidation == CharacterValidation::Alphanumeric)
            ok = ok && ascii && std::isalnum(first);
        // The count starts from the present text, so a limit of 5 with "abc" in the field takes
        // only "de" of "defg".
        if (ok && (characterLimit <= 0 || count < static_cast<size_t>(characterLimit))) {
            out.append(typed, i, len);
            ++count;
        }
        i += len;
    }
    return out;
}

void InputField::apply(const std::string& typed) {
    std::string add = accepted(typed);
    if (!add.empty()) setText(text + add);
}

void InputField::eraseLast() {
    if (text.empty()) return;
    // Steps back to the lead byte of the last character: "aé" is 3 bytes, so end goes from 2 to 1
    // and "a" is left.
    size_t end = text.size() - 1;
    while (end > 0 && isContinuationByte(static_cast<unsigned char>(text[end]))) --end;
    setText(text.substr(0, end));
}

void InputField::showText() {
    // Comparing on each call also catches text that was written directly or through
    // setTextWithoutNotify().
    if (Text* label = textComponent.get(); label && label->text != text) label->text = text;
    if (Text* hint = placeholder.get()) {
        bool show = text.empty() && !isFocused();
        if (hint->enabled() != show) hint->setEnabled(show);
    }
}

void InputField::drawAfterChildren(Painter& p, RectTransform& rt) {
    if (!isFocused()) return;
    RectF r = rt.localRect();
    float radius = std::min(r.h * 0.5f, 28.0f);
    p.strokeRoundedRect(r.inflated(3.0f), radius + 3.0f, 5.0f, focusColor);

    // The caret blinks in real time, so it keeps blinking in a paused game.
    if (std::fmod(Time::unscaledTime(), 2.0 * kCaretBlinkSeconds) >= kCaretBlinkSeconds) return;
    Text* label = textComponent.get();
    RectTransform* labelRect = label ? label->gameObject().getComponent<RectTransform>() : nullptr;
    if (!labelRect || !label->isActiveAndEnabled()) return;
    // Maps label coordinates to the canvas and from there into this field's, so the caret follows
    // a label with its own offset, scale or rotation.
    Painter::TransformScope toLabel(p, inverseAffine(rt.localToCanvas()) * labelRect->localToCanvas());
    RectF box = labelRect->localRect();
    float width = text.empty() ? 0.0f : p.measureText(text, label->style(box.w)).x;
    Vec2 anchor = alignmentFraction(label->alignment);
    // With an anchor.x of 0.5, a 60 wide text in a 200 wide box starts at 70 and the caret stands
    // at 134, measured from box.x.
    float x = box.x + (box.w - width) * anchor.x + width + 4.0f;
    float h = label->fontSize * 1.1f;
    float top = box.y + (box.h - h) * anchor.y;
    p.fillRoundedRect(RectF{x, top, 5.0f, h}, 2.5f, caretColor);
}
