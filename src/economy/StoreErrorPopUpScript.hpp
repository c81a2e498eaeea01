#pragma once

#include <string>

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

class Image;
class Text;

// The store's small result pop-up: a title and a line of text. The ribbon and the badge, when the
// scene gives them, take the colour and icon of the outcome (green with a tick for a success, red
// with a cross otherwise).
class StoreErrorPopUpScript : public Component {
  public:
    Ref<Text> title;
    Ref<Text> text;
    Ref<Image> ribbon;
    Ref<Image> badge;

    void setTitle(const std::string& newTitle);
    void setText(const std::string& newText);
    // Colours the pop-up for a success or a failure.
    void setSuccess(bool success);
};
