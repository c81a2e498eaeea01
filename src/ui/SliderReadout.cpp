/*
 * Polls the slider instead of listening, and writes the label only when its text differs.
 */
#include "ui/SliderReadout.hpp"

#include "ui/Slider.hpp"
#include "ui/Text.hpp"

void SliderReadout::refresh() {
    Slider* s = slider.get();
    Text* t = label.get();
    if (!s || !t || !format) return;
    if (std::string shown = format(*s); shown != t->text) t->text = std::move(shown);
}
