#pragma once

#include "engine/Component.hpp"
#include "ui/UiGraphic.hpp"

// The marks of the maker's social pages on their round buttons, drawn from geometry: a bold "f"
// for Facebook, a camera outline for Instagram. Only a picture: touches go to the button.
class SocialIconGraphic : public Component, public UiGraphic {
  public:
    enum class Kind { Facebook, Instagram };

    SocialIconGraphic() { raycastTarget = false; }

    Kind kind = Kind::Facebook;

    void draw(Painter& painter, RectTransform& rt) override;
};
