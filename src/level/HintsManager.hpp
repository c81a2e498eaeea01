#pragma once

#include <string>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

class Text;

// Shows one random tip from a fixed list in a text element when its scene starts.
class HintsManager : public Component {
  public:
    Ref<Text> hintLabel;
    std::vector<std::string> hintsList;

    HintsManager();

    void start() override { setRandomHint(); }
    // Shows a tip drawn from the engine's random source; nothing with no tips.
    void setRandomHint();
};
