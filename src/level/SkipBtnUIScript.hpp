#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

class Text;
class Image;

// The badge of the lose screen's skip button: how many level-skip hammers the player owns,
// read once per level scene. With none, the button stops reacting and its hammer fades.
class SkipBtnUIScript : public Component {
  public:
    static constexpr float kFadedAlpha = 0.2f;

    Ref<Text> AmountLabel;
    Ref<Image> HammerImage;

    void start() override;
};
