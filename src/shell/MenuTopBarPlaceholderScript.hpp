#pragma once

#include <string>

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

class Image;
class Text;

// Stand-in for the menus' coin and energy read-out until the energy screens and the coin manager
// bring their own: every frame it shows the coin balance, the energy meter ("24/30" and its bar)
// and the time to the next unit ("Full" when the meter is full). Every label is optional.
class MenuTopBarPlaceholderScript : public Component {
  public:
    Ref<Text> coinsLabel;
    Ref<Text> energyLabel;
    Ref<Image> energyBar;
    Ref<Text> energyTimeLabel;

    void start() override { refresh(); }
    void update() override { refresh(); }

    // "m:ss" of the time to the next unit, or "Full".
    static std::string timeToNextText();
    // 1250 as "1,250".
    static std::string groupedDigits(int amount);

  private:
    void refresh();
};
