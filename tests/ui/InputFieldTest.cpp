/*
 * Drives a text field through taps and simulated typing, and checks its text, its focus and what
 * it reports when editing ends. The fixture builds one field with a text and a placeholder label.
 * Typed text goes into TextInput and a frame is then run before the result is read, while taps on
 * or off the box give and take the focus.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.hpp"
#include "engine/TextInput.hpp"
#include "ui/Image.hpp"
#include "ui/InputField.hpp"
#include "ui/Text.hpp"
#include "ui/UiFactory.hpp"

namespace {
class InputFieldTest : public ::testing::Test {
  protected:
    void build(int limit = 0,
               InputField::CharacterValidation validation = InputField::CharacterValidation::None) {
        ui.build([=, this](Scene& scene) {
            GameObject& canvas = UiFactory::canvas(scene, "Canvas");
            Image& box =
                UiFactory::image(scene, "Code", canvas,
                                 {.anchor = {0, 0}, .position = {540, 400}, .size = {600, 120}}, Sprite{});
            field = &box.gameObject().addComponent<InputField>();
            field->characterLimit = limit;
            field->characterValidation = validation;
            field->textComponent =
                &UiFactory::text(scene, "Text", box.gameObject(), {.size = {560, 100}}, "");
            field->placeholder =
                &UiFactory::text(scene, "Placeholder", box.gameObject(), {.size = {560, 100}}, "Enter code");
            // Every report is kept, so comparing the whole list also proves that editing ended
            // exactly once.
            field->onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
        });
    }
    void type(const std::string& s) {
        TextInput::type(s);
        ui.frame();
    }
    UiTestScene ui;
    InputField* field = nullptr;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TypingGoesToTheFieldOnlyWhileItHasTheFocus) {
    build();
    // Text typed without focus must be dropped, not held back: the later check for "caf" would
    // also fail if "lost" turned up after the tap.
    type("lost");
    EXPECT_EQ(field->text, "");
    ui.tap({540, 400});
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(TextInput::wanted());
    type("caf\xC3\xA9");
    // The last character is two bytes in UTF-8, so removing a single byte would leave a broken
    // sequence behind "caf".
    TextInput::backspace();
    ui.frame();
    EXPECT_EQ(field->text, "caf") << "backspace removes a whole character";
    type("e1");
    EXPECT_EQ(field->textComponent->text, "cafe1");
    EXPECT_FALSE(field->placeholder->enabled());

    ui.tap({540, 1500});  // a press elsewhere ends editing
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"cafe1"});
    type("x");
    EXPECT_EQ(field->text, "cafe1");
}

TEST_F(InputFieldTest, LimitAndValidationFilterWhatIsTyped) {
    build(4, InputField::CharacterValidation::Alphanumeric);
    ui.tap({540, 400});
    // The literal is split because a hex escape takes in all hex digits that follow, and would
    // swallow the "12". The dash and the space are filtered out and must not use up the limit: a,
    // b, c and d fill its 4 places, and nothing after them fits.
    type(
        "ab-c d\xC3\xA9"
        "12");
    EXPECT_EQ(field->text, "abcd");
    TextInput::submit();
    ui.frame();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"abcd"});
}
}  // namespace
