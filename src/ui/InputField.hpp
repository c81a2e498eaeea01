#pragma once

#include <string>

#include "engine/Ref.hpp"
#include "render/Color.hpp"
#include "ui/Selectable.hpp"
#include "ui/UiEvent.hpp"
#include "ui/UiGraphic.hpp"

class Text;
class GameObject;

// A one-line text entry. A click gives it the focus (one field at a time); typed text arrives
// through TextInput; a press anywhere else, Return, or the field going inactive ends editing.
// The text is shown in `textComponent`, the `placeholder` label while the text is empty; a caret
// blinks after the text while the field has the focus.
class InputField : public Selectable, public UiGraphic {
  public:
    enum class CharacterValidation { None, Integer, Alphanumeric };

    InputField() { raycastTarget = false; }

    std::string text;
    int characterLimit = 0;  // in characters; 0 = no limit
    CharacterValidation characterValidation = CharacterValidation::None;
    Ref<Text> textComponent;
    Ref<Text> placeholder;
    Color caretColor = Colors::Text;
    Color focusColor = Color::hex(0x3FA7D6);
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    // onValueChanged hears a text that differs; the WithoutNotify form tells nobody.
    void setText(const std::string& value);
    void setTextWithoutNotify(const std::string& value);
    bool isFocused() const { return focused() == this; }
    // Takes the focus from any other field (not while the field is not interactable).
    void activateInputField();
    // Gives the focus up; onEndEdit hears the text.
    void deactivateInputField();

    // The field that has the focus, if any.
    static InputField* focused();
    // A press went down on `pressed` (or on nothing): the focused field keeps the focus only if
    // the press is on it.
    static void pressWentDown(GameObject* pressed);

    void onPointerClick(const PointerEvent&) override;
    void update() override;
    void lateUpdate() override { showText(); }
    void onDisable() override;
    void draw(Painter&, RectTransform&) override {}
    void drawAfterChildren(Painter& painter, RectTransform& rt) override;

  private:
    void apply(const std::string& typed);
    void eraseLast();
    std::string accepted(const std::string& typed) const;
    void showText();
};
