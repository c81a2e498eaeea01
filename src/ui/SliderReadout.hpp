#pragma once

#include <functional>
#include <string>

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

class Slider;
class Text;

// Keeps a label showing a slider's value in the form its scene chooses ("80%", "Off", "15"),
// whether the value moved under a finger or was set in code.
class SliderReadout : public Component {
  public:
    Ref<Slider> slider;
    Ref<Text> label;
    std::function<std::string(const Slider&)> format;

    void start() override { refresh(); }
    void lateUpdate() override { refresh(); }

  private:
    void refresh();
};
