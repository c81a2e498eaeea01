#pragma once

#include <string>

#include "engine/Component.hpp"
#include "render/Color.hpp"
#include "ui/UiGraphic.hpp"

// A picture file (PNG) shown in its element, fitted with its aspect kept and framed: a
// screenshot's thumbnail. The painter loads the file when it is first drawn and again when the
// file changes; while it cannot be read nothing is drawn (drawn() tells).
class PictureImage : public Component, public UiGraphic {
  public:
    PictureImage() { raycastTarget = false; }

    std::string file;
    Color frameColor = Colors::White;
    float frameWidth = 8.0f;

    void draw(Painter& painter, RectTransform& rt) override;
    // Whether the last draw showed the picture.
    bool drawn() const { return drawn_; }

  private:
    bool drawn_ = false;
};
