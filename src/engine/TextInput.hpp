#pragma once

#include <string>
#include <vector>

class Object;

// The keyboard's way into the UI: the window loop hands over typed text (SDL text input events,
// UTF-8) and the editing keys; the focused input field takes them in its next update. Nothing is
// queued while no input field has the focus, so keys pressed during play pile up nowhere.
class TextInput {
  public:
    enum class Kind { Text, Backspace, Submit };
    struct Entry {
        Kind kind;
        std::string text;
    };

    // Hands over typed text and a backspace (nothing is kept while no field has the focus).
    static void type(const std::string& utf8);
    static void backspace();
    // Return or Enter: the field ends editing.
    static void submit();

    // True while an input field has the focus: the window should have text input switched on.
    static bool wanted();
    // The field that takes the typing (null: none); setting it drops what was queued.
    static void setFocus(Object* field);
    static Object* focus();

    // Everything queued so far, oldest first; the queue is left empty.
    static std::vector<Entry> take();
    static void clear();

  private:
    static void push(Entry e);
    static const bool forgottenWithTheRun_;
};
